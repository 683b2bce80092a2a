#pragma once
// The common file dialog. Filters are given in the classic form
// "Archivos de texto (*.txt)|*.txt|Todos los archivos (*.*)|*.*"; "*.*" means every file,
// also those without a dot. An empty answer means the user cancelled.
#include <string>

namespace vl {

struct PeticionArchivo {
    std::string titulo;         // empty: the platform's own title
    std::string filtro;         // classic filter string, see above
    int indiceFiltro = 1;       // 1-based filter shown first
    std::string nombreInicial;  // starting file name (may carry a folder)
};

class DialogoArchivos {
  public:
    virtual ~DialogoArchivos() = default;
    // Opening: the file must exist. Returns the chosen path or "" when cancelled.
    virtual std::string Abrir(const PeticionArchivo& p) = 0;
    // Saving: a new name is accepted. Returns the chosen path or "" when cancelled.
    virtual std::string Guardar(const PeticionArchivo& p) = 0;
};

}  // namespace vl
