#pragma once
// The common file dialog as QFileDialog.
#include <QString>
#include <QStringList>

#include "platform/Dialogos.h"

namespace vl {

class DialogoArchivosQt : public DialogoArchivos {
  public:
    std::string Abrir(const PeticionArchivo& p) override;
    std::string Guardar(const PeticionArchivo& p) override;

    // "Archivos de texto (*.txt)|*.txt|Todos los archivos (*.*)|*.*" -> one Qt name filter per
    // pair, "Archivos de texto (*.txt)" and "Todos los archivos (*)": the patterns of each pair
    // (';'-separated) replace a pattern list that ends the description, and "*.*" becomes "*"
    // so that files without a dot show too.
    static QStringList FiltrosQt(const std::string& filtro);
};

}  // namespace vl
