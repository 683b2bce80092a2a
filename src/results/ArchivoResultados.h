#pragma once
// The results file ("*.rst"): 208 lines laid out as DisposicionResultados.h tells, the
// configuration and four blocks of statistics, one per slot 0..3, present or not. Lines are
// Latin-1, written with CR LF.
#include <string>
#include <vector>

#include "levels/Niveles.h"
#include "results/DisposicionResultados.h"
#include "results/ModeloResultados.h"

namespace vl {

constexpr int LineasArchivoResultados = disposicion::TotalLineas;

// The 208 lines (without line ends) of what the model shows. Every value comes from the
// captions and the tab visibility, as the window shows them.
std::vector<std::string> LineasResultados(const ModeloResultados& m);

// Saves the model's results file atomically: on failure the old file stays as it was.
// Throws vl::Error.
void GuardaResultados(const ModeloResultados& m, const std::string& ruta);

// The results file of the levels of a run and their driver's data, written to `ruta` exactly as
// the results window's "&Guardar" writes it. Throws vl::Error.
void EscribeResultados(const Niveles& niveles, const DatosCache& datos, const std::string& ruta);

}  // namespace vl
