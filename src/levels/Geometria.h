#pragma once
// The geometry of a level: how many records its line table holds and how a 32-bit address splits
// into tag, index and offset, plus the derived values the splitter and the placements read on
// every access. Computed once by Configurate from the configuration properties and the run's word
// size; nothing changes it during a run (the word size is fixed for a run).
#include <cstdint>

#include "levels/Nivel.h"
#include "levels/Politicas.h"

namespace vl {

struct Geometria {
    // The fields Configurate stores in the level.
    std::int32_t Tam = 0;          // records minus one (one per line, or per sub-block)
    std::uint8_t Ind = 0;          // record-level index bits
    std::uint8_t Et = 0;           // record-level tag bits
    std::uint8_t NumBitsVias = 0;  // log2 of the ways (meaningful for set associative only)
    std::uint8_t BitsSub = 0;      // log2 of the sub-block bytes (0 without sub-blocks)
    std::uint8_t BitsLinea = 0;    // log2 of sub-blocks per line (fully associative + sub-blocks)

    std::uint8_t BitsPal = 0;      // the run's word size
    std::int16_t BitsLin = 0;      // line bits: BitsPal x NumPal
    std::int32_t L = 0;            // line bytes, as passed to the next level and added to counters
    std::uint8_t TamSub = 0;       // sub-block bytes, 0 = none
    std::int32_t SubPorLinea = 1;  // sub-blocks per line (1 without sub-blocks)
    std::uint8_t DespSub = 0;      // log2 of the sub-block bytes, the byte bits the splitter cuts

    // Line-level split (what the splitter uses to find the offset of an access in its line).
    std::uint8_t EtLinea = 0;
    std::uint8_t IndLinea = 0;
    std::uint8_t BitsDesp = 0;      // offset bits of a line: 32 - EtLinea - IndLinea
    std::uint32_t MascaraDesp = 0;  // the offset of an address in its line

    // Address masks for passing on aligned to the line / to the sub-block (all ones: unaligned).
    std::uint32_t MascaraLinea = 0xFFFFFFFFu;
    std::uint32_t MascaraSub = 0xFFFFFFFFu;

    // The bus through which this level is reached.
    std::int16_t Ancho = 0;
    std::int16_t BytesBus = 0;    // what a piece wider than the bus is cut to: Ancho / 8
    double Transferencia = 0;     // bits of one bus transfer (may be fractional for odd buses)
    std::int8_t DespTransf = -1;  // log2 of the transfer when it is a whole power of two
    // Accesses of 1..MaxUnaPieza bytes that stay inside their line are one piece with nothing
    // extra to count: the splitter's short way (none with sub-blocks: MaxUnaPieza 0).
    std::uint32_t MaxUnaPieza = 0;

    // Policies read on every piece, from their names (Politicas.h).
    Reemplazo Sustitucion = Reemplazo::LRU;
    bool CopyBack = true;       // Escritura::CopyBack, else write through
    bool WriteAllocate = true;  // Asignacion::WriteAllocate, else write around
    bool PrebSiempre = true;    // TipoPrebusqueda::Siempre: on every read, else only on a miss
    std::uint8_t ProfPreb = 0;
    std::int16_t DistPreb = 0;  // prefetch distance in bytes: line bits / 8 x ProfPreb

    // Shifts of the record-level split, done in 64 bits so that 0 and 32 bits both work.
    std::uint8_t DespEt = 32;   // 32 - Et
    std::uint8_t DespInd = 32;  // 32 - Et - Ind
    std::uint32_t MascaraInd = 0;

    // Whether an access prefetches: reads and instruction fetches only, with a depth, after every
    // one (TipoPrebusqueda::Siempre) or after a miss only.
    bool Prebusca(char tipo, bool acierto) const {
        return (tipo == 'R' || tipo == 'I') && ProfPreb != 0 && (PrebSiempre || !acierto);
    }
    // Whether reads and fetches that hit prefetch too.
    bool PrebuscaEnAcierto() const { return ProfPreb != 0 && PrebSiempre; }
    // The address a prefetch fetches: ProfPreb lines on (wrapping round the address space), or
    // with sub-blocks ProfPreb sub-blocks on.
    std::uint32_t DireccionPrebusqueda(std::uint32_t dir) const {
        return dir + static_cast<std::uint32_t>(static_cast<std::int32_t>(DistPreb));
    }
    std::uint32_t DireccionPrebusquedaSub(std::uint32_t dir) const {
        return dir + static_cast<std::uint32_t>(std::int32_t{TamSub} * ProfPreb);
    }

    // LRU and FIFO keep a replacement order; random replacement keeps none.
    bool ConOrden() const { return Sustitucion != Reemplazo::Aleatorio; }
    bool LRU() const { return Sustitucion == Reemplazo::LRU; }

    std::uint32_t Etiqueta(std::uint32_t dir) const {
        return static_cast<std::uint32_t>(std::uint64_t{dir} >> DespEt);
    }
    std::uint32_t Indice(std::uint32_t dir) const {
        return static_cast<std::uint32_t>(std::uint64_t{dir} >> DespInd) & MascaraInd;
    }
    // The address of the first byte of what a record holds: tag, then index, then zeros.
    std::uint32_t Direccion(std::uint32_t etiq, std::uint32_t indice) const {
        return static_cast<std::uint32_t>((std::uint64_t{etiq} << DespEt) |
                                          (std::uint64_t{indice & MascaraInd} << DespInd));
    }
};

// The geometry of a level with these properties under this word size. The index bits of `p` are
// the fallback when the record count is not a power of two. Throws vl::Error(6) where a field
// overflows (a negative tag width, a line of more than 32767 bits) and vl::Error(11) for a zero
// divisor (no words per line).
Geometria CalculaGeometria(const PropiedadesNivel& p, std::uint8_t bitsPal);

// The first exponent i in [desde, hasta] with 2^i == v, or -1.
int Exponente(double v, int desde, int hasta);

// Rounding to the nearest integer, halves to even, of the given width; out of range throws
// vl::Error(6).
std::int16_t Redondea16(double v);
std::int32_t Redondea32(double v);

}  // namespace vl
