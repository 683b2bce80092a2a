#pragma once
// The room a file about to be written has on its disk, so that a large output is measured
// against it before a byte of it is written.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vl {

// The bytes a file written at `ruta` can take: what the file system of the folder it goes in
// has free for a user without privileges (statvfs: f_bavail * f_frsize). That folder is the
// one of the target's real path (through symbolic links), where the save writes its temporary
// file. Nothing when there is no limit to tell: the target is a device or a pipe (written in
// place, no file is made), or the file system cannot be asked (the save itself then finds out).
std::optional<std::uint64_t> EspacioLibre(const std::string& ruta);

namespace detalle {
// Makes EspacioLibre answer from `f` instead of the file system (the tests give a disk of any
// size so); an empty function restores the file system's answer.
void FijaEspacioLibre(std::function<std::optional<std::uint64_t>(const std::string&)> f);
}  // namespace detalle

}  // namespace vl
