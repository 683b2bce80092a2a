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
    std::int64_t NumeroLineas(const std::string& strNombre) const;

    // The full paths of the ticked entries, in list order.
    std::vector<std::string> Marcados() const;
    // Every entry's full path, in list order.
    std::vector<std::string> Rutas() const;
    QListWidget* lstArchivos() const { return lstArchivos_; }

  private:
    QListWidget* lstArchivos_;
    Conjunto Ficheros;
};

}  // namespace vl
