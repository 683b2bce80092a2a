#pragma once
// The picker of results files: the user browses the mounted volumes for "*.rst" files,
// collects them in "No", chooses the ones to compare into "Si", and goes on to the choice of
// statistics. Opened modally by the main window; the lists start empty at every opening.
#include <QDialog>
#include <QString>
#include <array>
#include <string>
#include <vector>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;

namespace vl {

class frmSeleccion : public QDialog {
    Q_OBJECT
  public:
    explicit frmSeleccion(QWidget* parent = nullptr);

    // The chosen files, in list order: what the statistics and table windows read.
    std::vector<std::string> Seleccionados() const;

    // The folder `Dir` shows now, and pointing it at a folder as a user would by clicking it.
    QString Carpeta() const;
    void MuestraCarpeta(const QString& ruta);

    QComboBox* Drive1() const { return drive1_; }
    QTreeView* Dir() const { return dir_; }
    QListWidget* Arbol() const { return arbol_; }
    QListWidget* No() const { return no_; }
    QListWidget* Si() const { return si_; }
    QPushButton* Der() const { return der_; }
    QPushButton* Izq() const { return izq_; }
    QPushButton* TDer() const { return tder_; }
    QPushButton* TIzq() const { return tizq_; }
    QPushButton* Campos() const { return campos_; }
    QPushButton* Volver() const { return volver_; }
    const QString& strUnidad() const { return strUnidad_; }

    // The volumes the drive list offers: the root of every mounted volume.
    static QStringList Unidades();

    void Arbol_DblClick();
    void No_DblClick();
    void Si_DblClick();

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    // Scrolls the folder tree to its current folder.
    void EnsenaCarpeta();
    void Drive1_Change(int indice);
    void Dir_Change();
    void Campos_Click();
    static void Mueve(QListWidget* de, QListWidget* a);
    static void MueveTodos(QListWidget* de, QListWidget* a);
    void PonUnidad(const QString& raiz);

    std::array<QLabel*, 4> Label1_{};
    QComboBox* drive1_;
    QTreeView* dir_;
    QFileSystemModel* carpetas_;
    QListWidget* arbol_;
    QListWidget* no_;
    QListWidget* si_;
    QPushButton *der_, *izq_, *tder_, *tizq_, *campos_, *volver_;
    QString strUnidad_;
    int unidadActual_ = -1;   // the entry Dir shows now
    bool siguiendo_ = false;  // Dir keeps its current folder in view as it fills in
};

}  // namespace vl
