/*
 * Holds one process-wide set of service pointers, null until InstalaPlataforma() replaces them all
 * together.
 */
#include "platform/Servicios.h"

namespace vl {

namespace {
Servicios& Instalados() {
    static Servicios s;
    return s;
}
}  // namespace

Servicios& Plataforma() { return Instalados(); }

void InstalaPlataforma(const Servicios& s) { Instalados() = s; }

}  // namespace vl
