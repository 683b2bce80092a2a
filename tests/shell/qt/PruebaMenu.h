#pragma once
// The main window under test: a fresh window and fresh scripted platform services per test,
// small trace files in a private folder, and the ways a user reaches child windows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "shell/qt/frmLista.h"
#include "shell/qt/frmMenu.h"
#include "shell/qt/frmTexto.h"
#include "support/Dobles.h"

namespace vl::prueba {

namespace fs = std::filesystem;

// Closes the next modal window as soon as it shows and remembers its title.
class CierraModal {
  public:
    CierraModal() {
        t_.setInterval(10);
        QObject::connect(&t_, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                titulos.push_back(w->windowTitle().toStdString());
                w->close();
            }
        });
        t_.start();
    }
    std::vector<std::string> titulos;

  private:
    QTimer t_;
};

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vl_menu_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        m_ = std::make_unique<frmMenu>();
        m_->show();
    }
    void TearDown() override {
        m_.reset();
        fs::remove_all(dir_);
    }

    std::string Archivo(const std::string& nombre, const std::string& contenido) {
        const fs::path p = dir_ / nombre;
        std::ofstream(p, std::ios::binary) << contenido;
        return p.string();
    }
    // A file of exactly `bytes` bytes made of 10-byte lines "R 0000 04\n".
    std::string ArchivoDe(const std::string& nombre, std::size_t bytes) {
        std::string s;
        while (s.size() + 10 <= bytes) s += "R 0000 04\n";
        s.append(bytes - s.size(), 'x');
        return Archivo(nombre, s);
    }
    // Opens a file with "&Abrir" (or "A&ñadir archivo").
    void Abre(const std::string& ruta, int entrada = 0) {
        p_.dialogos.respuestasAbrir.push_back(ruta);
        m_->EntradaArchivo(entrada)->trigger();
    }
    std::vector<QMdiSubWindow*> Hijas(frmMenu::Tipo t) const {
        std::vector<QMdiSubWindow*> r;
        for (QMdiSubWindow* s : m_->Area()->subWindowList())
            if (frmMenu::TipoDe(s) == t) r.push_back(s);
        return r;
    }
    frmTexto* Texto(int i = 0) const {
        return qobject_cast<frmTexto*>(Hijas(frmMenu::Tipo::Texto).at(i)->widget());
    }
    void Activa(frmMenu::Tipo t, int i = 0) {
        m_->Area()->setActiveSubWindow(Hijas(t).at(static_cast<std::size_t>(i)));
    }
    void Borra() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QToolButton* Boton(int i) const {
        return qobject_cast<QToolButton*>(m_->Toolbar1()->widgetForAction(m_->Boton(i)));
    }
    std::vector<std::string> Textos() const { return p_.mensajes.Textos(); }
    const MensajeMostrado& Ultimo() const { return p_.mensajes.mostrados.back(); }

    prueba::PlataformaGuion p_;
    fs::path dir_;
    std::unique_ptr<frmMenu> m_;
};

}  // namespace vl::prueba
