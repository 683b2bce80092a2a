#pragma once
// The main window: a multiple-document window that holds the menus, the toolbar and every child
// window (the trace-file list, trace windows, results windows, progress windows). It owns the
// one configuration from its load to the stop and hands it to what edits or copies it, connects
// every menu entry and toolbar button to its command, and launches runs from the active child
// window.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <string>

#include "core/Cache.h"

class QAction;
class QActionGroup;
class QKeyEvent;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace vl {

class frmLista;
class frmTexto;

class frmMenu : public QMainWindow {
    Q_OBJECT
  public:
    explicit frmMenu(QWidget* parent = nullptr);
    ~frmMenu() override;

    // The open-trace-window count. Every trace window reports its load and its unload.
    int ChildWindowCount() const { return cuentaTrazas_; }
    void WindowCreated() { ++cuentaTrazas_; }
    void WindowDestroyed() { --cuentaTrazas_; }

    // What a child window is, told by its class (a breakpoint's results window is captioned
    // with a path, like a trace window).
    enum class Tipo { Ninguna, Lista, Texto, Resultados, Carga, Otra };
    static Tipo TipoDe(const QMdiSubWindow* sub);
    Tipo TipoActiva() const;
    QMdiSubWindow* Activa() const;

    // The configuration the dialog edits, "&Cargar"/"&Salvar Configuración" load and save and
    // every run command copies; null once the stop has released it.
    Configuracion* Conf() const { return conf_.get(); }

    // Puts a window into the work area as a child window with the given frame buttons, not yet
    // shown. Whenever it is first shown it takes the next place of the cascade.
    QMdiSubWindow* Acoge(QWidget* w, Qt::WindowFlags marco = {});
    // The same, shown at once; `tamano`, when valid, is the size of the whole frame.
    QMdiSubWindow* AnadeHija(QWidget* w, QSize tamano = {});

    QMdiArea* Area() const { return area_; }
    frmLista* Lista() const;  // the list window, or null when the user has closed it
    QToolBar* Toolbar1() const { return toolbar_; }
    // Button by its index 1..18 (gaps and separators included).
    QAction* Boton(int index) const { return botones_.at(static_cast<std::size_t>(index)); }
    QAction* EntradaArchivo(int i) const { return mnuArchivo_.at(static_cast<std::size_t>(i)); }
    QAction* EntradaConf(int i) const { return mnuConf_.at(static_cast<std::size_t>(i)); }
    QAction* EntradaTraza(int i) const { return mnuTRaza_.at(static_cast<std::size_t>(i)); }
    QAction* EntradaHerramientas(int i) const {
        return mnuHerramientas_.at(static_cast<std::size_t>(i));
    }
    QAction* EntradaAcerca() const { return mnuAcerca_; }
    QMenu* MenuVentanas() const { return mnuVentanas_; }
    // The marked "&Trazas" entry (0..4).
    int TrazaMarcada() const;
    // Runs in progress (nested ones included).
    int Ejecuciones() const { return ejecuciones_; }
    // How often runs yield; tests make them yield after every line.
    void setRitmo(const RitmoCesion& r) { ritmo_ = r; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void ColocaEnCascada(QMdiSubWindow* sub);
    void EnfocaHija(QMdiSubWindow* sub);
    void MarcoSegunEstado(QMdiSubWindow* sub);
    void CedeTeclaDeAcceso(QKeyEvent* e);
    void CreaMenus();
    void CreaToolbar();
    void RellenaVentanas();

    frmLista* ListaOCrea();
    void Abre(bool soloLista);
    void AbreTraza(const std::string& ruta);
    void CuentaYAnade(const std::string& ruta);
    void Cerrar();
    void Ejecuta();
    void EjecutaLista(frmLista& lista, std::uint8_t formato, const Configuracion& conf);
    void EjecutaTexto(frmTexto& texto, std::uint8_t formato, const Configuracion& conf);
    void CambiaCortes();
    void LimpiaCortes();
    void EditaConf();
    void CargaConf();
    void SalvaConf();
    void Quitar();
    void Limpiar();

    QMdiArea* area_;
    QToolBar* toolbar_ = nullptr;
    std::array<QAction*, 19> botones_{};
    std::array<QAction*, 10> mnuArchivo_{};
    std::array<QAction*, 6> mnuConf_{};
    std::array<QAction*, 5> mnuTRaza_{};
    std::array<QAction*, 2> mnuHerramientas_{};
    QAction* mnuAcerca_ = nullptr;
    QMenu* mnuVentanas_ = nullptr;
    QActionGroup* grupoTrazas_ = nullptr;
    QPointer<QMdiSubWindow> lista_;

    std::unique_ptr<Configuracion> conf_;
    std::unique_ptr<AnfitrionCache> anfitrion_;
    RitmoCesion ritmo_;
    // The file name the main window's file dialog starts with: the last one chosen.
    std::string nombreCaja_;
    int cuentaTrazas_ = 0;
    // Place in the cascade of the next child window shown.
    int cascada_ = 0;
    bool cortes_ = false;
    int ejecuciones_ = 0;
    // The user confirmed the stop: batches end, and a stop confirmed inside a run's yield is
    // completed once the outermost run has returned.
    bool saliendo_ = false;
    bool cerrando_ = false;
    bool cambiandoMarco_ = false;
};

}  // namespace vl
