#pragma once
// A fully associative level (ModoU 2): any record can hold any line. Under LRU and FIFO the
// records' replacement orders are always a permutation of 0..Tam (0 the next victim, Tam the
// newest), so they are kept as a recency list: making a record the newest moves it to the tail,
// making it the next victim moves it to the head. Valid tags are unique (a line is filled only
// when it is absent), so a tag finds its record through a hash index. Both give exactly what a
// scan of the table in record order would give, without scanning.
//
// With sub-blocks the records form groups of one line each (group k: records k x v .. k x v +
// v - 1, sub-block j of the line in record k x v + j). A group is kept as its line's tag (the tag
// without the sub-block number) and valid/dirty masks (SubBloques.h); the recency list and the
// index then hold groups, keyed by line tag.
#include <cstdint>
#include <memory>
#include <vector>

#include "levels/AzarNivel.h"
#include "levels/Geometria.h"
#include "levels/LineasAcc.h"
#include "levels/Nivel.h"
#include "levels/RegistroLinea.h"
#include "levels/SubBloques.h"

namespace vl {

struct Pieza;
struct PiezaSub;

// Tag -> record of the valid records: open addressing with linear probing, no allocation after
// it is dimensioned.
class IndiceEtiquetas {
  public:
    void Dimensiona(std::size_t registros);
    // The record holding tag t, or -1.
    std::int32_t Busca(std::uint32_t t) const {
        for (std::size_t i = Hueco(t);; i = (i + 1) & mascara_) {
            const Entrada& e = e_[i];
            if (e.registro < 0) return -1;
            if (e.etiqueta == t) return e.registro;
        }
    }
    void Pon(std::uint32_t t, std::int32_t registro);
    void Quita(std::uint32_t t);

  private:
    struct Entrada {
        std::uint32_t etiqueta = 0;
        std::int32_t registro = -1;  // -1: free
    };
    std::size_t Hueco(std::uint32_t t) const {
        return static_cast<std::size_t>((t * 0x9E3779B1u) >> desp_) & mascara_;
    }
    std::vector<Entrada> e_;
    std::size_t mascara_ = 0;
    int desp_ = 32;
};

class TotAsociativa final : public Nivel {
  public:
    TotAsociativa() = default;

    void Configurate() override;
    void DorvalaAcceso(std::uint32_t dir, std::int32_t lngTam, char tipo,
                       bool blnInc = true) override;
    void CalculaAccesosMedios() override;
    std::unique_ptr<Nivel> Clonar() const override;

    // The generator of random replacement; Configurate takes a new one from the application's
    // source when none was given.
    void FijaAleatorio(std::unique_ptr<Aleatorio> a) { azar_ = std::move(a); }

    // What tests read. Orden walks the recency list (0 under random replacement).
    const Geometria& Geo() const { return geo_; }
    RegistroLinea Linea(std::int32_t r) const;
    std::int32_t Orden(std::int32_t r) const;
    const LineasAcc& Lineas() const { return lineas_; }

  private:
    // The order upkeep: the record becomes the newest (use) or the next victim (invalidation).
    void AlFinal(std::int32_t r);
    void AlPrincipio(std::int32_t r);
    void Desengancha(std::int32_t r);
    // The victim: the record of order 0, or a random one.
    std::int32_t EligeLinea();
    void Llena(std::int32_t v, std::uint32_t etiq, bool modificada);
    void EscribeVictima(std::int32_t v);
    void Acceso(const Pieza& p, char tipo);
    void Prebusqueda(std::uint32_t dir, char tipo);

    // Sub-block mode.
    void AccesoSub(const PiezaSub& p, char tipo);
    void PrebusquedaSub(std::uint32_t dir, char tipo);
    void TrataVCSub(char tipo, std::uint32_t dir, std::int16_t tam);
    // The group that receives line `linea`: the one holding it already, else the group of order 0
    // or a random one.
    std::int32_t EligeGrupo(std::uint32_t linea);
    // Empties the group of any other line, writing its dirty sub-blocks back in runs under
    // CopyBack.
    void DesalojaGrupo(std::int32_t grupo, std::uint32_t linea);
    void LlenaGrupo(std::int32_t grupo, std::uint32_t linea, std::uint64_t tocados,
                    bool modificada);
    void EscribeTramos(std::int32_t grupo, std::uint64_t modificados, bool finDeEjecucion);

    Geometria geo_;
    std::vector<RegistroLinea> tabla_;  // without sub-blocks
    std::vector<LineaSub> grupos_;      // with sub-blocks: one per group
    bool sub_ = false;
    int bitsLinea_ = 0;  // bits of the sub-block number
    IndiceEtiquetas indice_;
    // The recency list, from the next victim to the newest: of records, or of groups.
    std::vector<std::int32_t> ant_, sig_;
    std::int32_t primero_ = -1, ultimo_ = -1;
    LineasAcc lineas_;
    AzarNivel azar_;
};

}  // namespace vl
