#pragma once
// The trace-file list: large trace files (and any file added on purpose), each with its line
// count. The ticked files are run one after another straight from disk. Entries show a short
// text but keep, and run, the path as the user chose it.
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/Conjunto.h"

class QListWidget;

namespace vl {

class frmLista : public QWidget {
    Q_OBJECT
  public:
    explicit frmLista(QWidget* parent = nullptr);

    // Adds the file with its line count; a file already in the list is refused with a message.
    void AgregaElemento(const std::string& strNombre, std::int64_t lngLineas);
    // Removes every ticked entry; the others keep their order.
    void EliminaElementos();
    // Removes every entry.
    void LimpiaLista();
    // The count of the first entry of that path.
    std::int64_t NumeroLineas(const std::string& strNombre) const;

    struct Entrada {
        std::string ruta;     // the full path, as the user chose it
        std::int64_t lineas;  // its count, kept since the file was added
    };
    // The ticked entries, in list order.
    std::vector<Entrada> Marcados() const;
    // Every entry's full path, in list order.
    std::vector<std::string> Rutas() const;
    QListWidget* lstArchivos() const { return lstArchivos_; }

  private:
    QListWidget* lstArchivos_;
    Conjunto Ficheros;
};

}  // namespace vl
