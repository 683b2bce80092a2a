#pragma once
// A fresh folder for one test, removed with everything in it when the test is done.
#include <filesystem>
#include <string>
#include <vector>

namespace vl::prueba {

class CarpetaTemporal {
  public:
    // Made under `bajo`, the system's temporary folder unless a test needs another disk.
    explicit CarpetaTemporal(
        const std::filesystem::path& bajo = std::filesystem::temp_directory_path());
    ~CarpetaTemporal();
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
    const std::filesystem::path& Raiz() const { return raiz_; }
    std::string Ruta(const std::string& nombre) const { return (raiz_ / nombre).string(); }
    std::vector<std::string> Contenido() const;  // names, sorted

  private:
    std::filesystem::path raiz_;
};

}  // namespace vl::prueba
