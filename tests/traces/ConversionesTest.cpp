// Line by line conversions between the three syntaxes. Every case runs twice, on a list in
// memory and from file to file, and both must write the same lines and show the same messages.
#include <gtest/gtest.h>

#include "Apoyo.h"
#include "platform/ArchivoTexto.h"

namespace vl::prueba {
namespace {

using S = Sintaxis;

// The expected boxes are compared whole: text, icon and buttons must all match.
const MensajeMostrado kHecho{"Traducción completada.", Icono::Informacion, Botones::Aceptar};
// Yes turns each M access into a data read, so M 1000 4 gives L 0x1000 D 4. No drops those
// accesses, and the closing note then changes to the one that names Misc.
const MensajeMostrado kPreguntaMisc{
    "El tipo de acceso Misc (M) no existe en el formato WinCache 1.0. ¿Desea traducirlo como "
    "Lecturas de datos?",
    Icono::Pregunta, Botones::SiNo};
// Expected when C or V accesses were dropped and no Misc access was, either because there was none
// or because the answer was Yes.
const MensajeMostrado kNotaCV{
    "Al realizar la traducción han habido accesos de tipo CopyBack (C) y/o Invalidate (V) que "
    "han sido ignorados.",
    Icono::Informacion, Botones::Aceptar};
// Expected after a No even if the trace holds no C or V at all: m 1 4 followed by R 2 4 ends with
// this note.
const MensajeMostrado kNotaMCV{
    "Al realizar la traducción han habido accesos de tipo Misc (M), CopyBack (C) y/o Invalidate "
    "(V) que han sido ignorados.",
    Icono::Informacion, Botones::Aceptar};
MensajeMostrado ErrorLinea(int n) {
    return {"Formato de traza incorrecto. Línea:" + std::to_string(n), Icono::Exclamacion,
            Botones::Aceptar};
}

// What one run leaves behind, in the same shape for both modes, so that a single set of
// expectations serves the two.
struct Resultado {
    // An empty list is not the same as nothing: it means a conversion that finished without
    // writing a line.
    std::optional<LineasTraza> lineas;  // nothing: no collection returned / no output file
    std::vector<MensajeMostrado> mensajes;
    long long pasos = 0;
};

// Runs one conversion on a list. The answers arrive by value because the host uses up its queue.
// The host lives only for this call, so its messages and step count are copied into the result
// before returning.
Resultado Memoria(S de, S a, const LineasTraza& entrada, std::deque<Respuesta> respuestas = {}) {
    AnfitrionGuion h;
    h.mensajes.respuestas = std::move(respuestas);
    auto t = Convertidor(de);
    t->Padre(&h);
    Resultado r;
    r.lineas = EnMemoria(*t, a, entrada);
    r.mensajes = h.mensajes.mostrados;
    r.pasos = h.pasos;
    return r;
}

// Runs the same conversion through files in a folder of its own, so an out.txt found there can
// only come from this run. The input gets CR LF after each line, the last one included.
Resultado Archivo(S de, S a, const LineasTraza& entrada, std::deque<Respuesta> respuestas = {}) {
    CarpetaTemporal dir;
    EscribeBytes(dir.Ruta("in.txt"), ConCRLF(entrada));
    AnfitrionGuion h;
    h.mensajes.respuestas = std::move(respuestas);
    auto t = Convertidor(de);
    t->Padre(&h);
    EnArchivo(*t, a, dir.Ruta("in.txt"), dir.Ruta("out.txt"));
    Resultado r;
    // The file conversion returns no value, so success is read from the presence of the output
    // file. An empty output file still counts as success and gives an empty list.
    if (std::filesystem::exists(dir.Ruta("out.txt"))) {
        r.lineas = LeeLineas(dir.Ruta("out.txt"));
        // Every written line ends with CR LF.
        EXPECT_EQ(LeeBytes(dir.Ruta("out.txt")), ConCRLF(*r.lineas));
    }
    r.mensajes = h.mensajes.mostrados;
    r.pasos = h.pasos;
    // The whole folder listing is compared, so a stray file fails the check both after a success
    // and after a format error.
    EXPECT_EQ(dir.Contenido(), (r.lineas ? std::vector<std::string>{"in.txt", "out.txt"}
                                         : std::vector<std::string>{"in.txt"}))
        << "no temporary file is left behind";
    return r;
}

// Runs a case in both modes against the same expectations. Each run gets its own copy of the
// answers, so the first cannot empty the queue of the second.
void Comprueba(S de, S a, const LineasTraza& entrada, const std::optional<LineasTraza>& salida,
               const std::vector<MensajeMostrado>& mensajes, std::deque<Respuesta> resp = {},
               long long pasos = -1) {
    // A negative count stands for one step per input line, blank and dropped lines included. Cases
    // that fail part way must pass the number of the failing line instead.
    if (pasos < 0) pasos = static_cast<long long>(entrada.size());
    for (bool archivo : {false, true}) {
        SCOPED_TRACE(archivo ? "file to file" : "in memory");
        Resultado r = archivo ? Archivo(de, a, entrada, resp) : Memoria(de, a, entrada, resp);
        EXPECT_EQ(r.lineas, salida);
        EXPECT_EQ(r.mensajes, mensajes);
        EXPECT_EQ(r.pasos, pasos) << "one progress step per input line, up to the failing one";
    }
}

// In the table, a bare {} as output means no result and needs an error line after it, while
// LineasTraza{} means success with no lines. Swapping them turns a format error into an expected
// empty translation.
struct Caso {
    S de, a;
    LineasTraza entrada;
    std::optional<LineasTraza> salida;  // nothing: a format error at line `error`
    int error = 0;
};

// Sizes round up to whole words: w fffffffc 5 takes two, and the second address, past the top,
// wraps to 00000000. R FFFC 8 wraps within its four digits, to 0000. In M 12zz 8 the next address
// comes from the leading hex digits, 12 + 4 = 16. From Visual Caché, the size is decimal with a
// comma: 2,5 gives 2 and 3,5 gives 4, while 2147483647,5 would round past the limit and is an
// error.
const Caso kCasos[] = {
    // X-DIN to DIN: one line per 4-byte word, the next words at +4 in upper case, wrapping at
    // the address's own width.
    {S::XDIN, S::Din, {"r 0X7FFE0010 4"}, LineasTraza{"0 7FFE0010"}},
    {S::XDIN, S::Din, {"I 2A000 08"}, LineasTraza{"2 2A000", "2 2A004"}},
    {S::XDIN, S::Din, {"I 2A000 10"}, LineasTraza{"2 2A000", "2 2A004", "2 2A008", "2 2A00C"}},
    {S::XDIN, S::Din, {"R FFFC 8"}, LineasTraza{"0 FFFC", "0 0000"}},
    {S::XDIN, S::Din, {"w fffffffc 5"}, LineasTraza{"1 fffffffc", "1 00000000"}},
    {S::XDIN, S::Din, {"M 12zz 8"}, LineasTraza{"3 12zz", "3 16"}},
    {S::XDIN, S::Din, {"C 0x 5"}, LineasTraza{"4 ", "4 "}},
    {S::XDIN, S::Din, {"v 7 1"}, LineasTraza{"5 7"}},
    {S::XDIN, S::Din, {"R 10 G5"}, LineasTraza{"0 10", "0 14"}},  // non-hex size chars ignored
    {S::XDIN, S::Din, {"R 10 zz"}, LineasTraza{}},                // ... none gives size 0
    {S::XDIN, S::Din, {"X 1000 0"}, LineasTraza{}},  // no word, so the kind is never checked
    {S::XDIN, S::Din, {"  R 0x12345678 4  "}, LineasTraza{"0 12345678"}},
    {S::XDIN, S::Din, {"R 1 4", "", "   ", "R 2 4"}, LineasTraza{"0 1", "0 2"}},
    {S::XDIN, S::Din, {"R 1000"}, {}, 1},
    {S::XDIN, S::Din, {"R 1 4", "R 1000 4 x"}, {}, 2},
    {S::XDIN, S::Din, {"R 123456789 4"}, {}, 1},
    {S::XDIN, S::Din, {"R1000 4"}, {}, 1},
    {S::XDIN, S::Din, {"RR 1000 4"}, {}, 1},
    {S::XDIN, S::Din, {"X 1000 1"}, {}, 1},
    {S::XDIN, S::Din, {"R 1 4", "", "R 2 4", "R 3 4", "X 1 4", "R 4 4"}, {}, 5},
    // X-DIN to Visual Caché: the size in decimal, the address as read.
    {S::XDIN, S::VCache, {"r 0X7FFE0010 4"}, LineasTraza{"L 0x7FFE0010 D 4"}},
    {S::XDIN, S::VCache, {"W 0x0000abcd ff"}, LineasTraza{"W 0x0000abcd D 255"}},
    {S::XDIN, S::VCache, {"i 2A000 08"}, LineasTraza{"L 0x2A000 I 8"}},
    {S::XDIN, S::VCache, {"R 1000 0", "R 0x 4"}, LineasTraza{"L 0x1000 D 0", "L 0x D 4"}},
    {S::XDIN, S::VCache, {"X 1000 0"}, {}, 1},  // checked once per line
    {S::XDIN, S::VCache, {"R 1 4", "", "R 1000 123"}, {}, 3},
    // DIN to X-DIN: the address padded to 8 characters, case kept; anything after it ignored.
    {S::Din, S::XDIN, {"2 2A000 anything"}, LineasTraza{"I 0002A000 04"}},
    {S::Din, S::XDIN, {"0"}, LineasTraza{"R 00000000 04"}},
    {S::Din, S::XDIN, {"0 0X1000"}, LineasTraza{"R 00001000 04"}},
    {S::Din,
     S::XDIN,
     {"1 abc", "3 1", "4 fFfF", "5 12345678", "2 12zz"},
     LineasTraza{"W 00000abc 04", "M 00000001 04", "C 0000fFfF 04", "V 12345678 04",
                 "I 000012zz 04"}},
    {S::Din, S::XDIN, {"6 1000"}, {}, 1},
    {S::Din, S::XDIN, {"0 1", "0 123456789"}, {}, 2},
    {S::Din, S::XDIN, {"01000"}, {}, 1},
    {S::Din, S::XDIN, {"00 1000"}, {}, 1},
    {S::Din, S::XDIN, {"a 1"}, {}, 1},
    // DIN to Visual Caché.
    {S::Din, S::VCache, {"2 2A000 anything"}, LineasTraza{"L 0x0002A000 I 04"}},
    {S::Din,
     S::VCache,
     {"0 0X1000", "1 10"},
     LineasTraza{"L 0x00001000 D 04", "W 0x00000010 D 04"}},
    {S::Din, S::VCache, {"0 1", "", "7"}, {}, 3},
    // Visual Caché to X-DIN: the size in upper-case hexadecimal, no leading zeros.
    {S::VCache, S::XDIN, {"l 0x0002A000 i 4"}, LineasTraza{"I 0002A000 4"}},
    {S::VCache, S::XDIN, {"l 0x1000 d 4"}, LineasTraza{"R 1000 4"}},
    {S::VCache, S::XDIN, {"w 0x0003F000 d 16"}, LineasTraza{"W 0003F000 10"}},
    {S::VCache, S::XDIN, {"L 0x1000 D 300", "L 0x1000 D 0"}, LineasTraza{"R 1000 12C", "R 1000 0"}},
    {S::VCache,
     S::XDIN,
     {"L 1000 D 2,5", "L 1000 D 3,5", "L 1000 D 65535"},
     LineasTraza{"R 1000 2", "R 1000 4", "R 1000 FFFF"}},  // halves to even
    // Every size a run takes, up to 2^31 - 1, also once rounded; none beyond.
    {S::VCache,
     S::XDIN,
     {"L 0x1000 D 65536", "L 0x1000 D 2147483647", "W 1 D 2147483646,5", "L 2 I 00002147483647"},
     LineasTraza{"R 1000 10000", "R 1000 7FFFFFFF", "W 1 7FFFFFFE", "I 2 7FFFFFFF"}},
    {S::VCache, S::XDIN, {"L 0x1000 D 2147483648"}, {}, 1},
    {S::VCache, S::XDIN, {"L 0x1000 D 2147483647,5"}, {}, 1},
    {S::VCache, S::XDIN, {"L 0x1000 D 99999999999999999999"}, {}, 1},
    {S::VCache, S::XDIN, {"W 0x1000 I 4"}, {}, 1},
    {S::VCache, S::XDIN, {"L 0x1000 D"}, {}, 1},
    {S::VCache, S::XDIN, {"L 0x1000 D abc"}, {}, 1},
    {S::VCache, S::XDIN, {"L 0x1000 D -4"}, {}, 1},
    {S::VCache, S::XDIN, {"L 0x1000 D +4"}, {}, 1},
    {S::VCache, S::XDIN, {"L 0x1000 D 2.000"}, {}, 1},
    {S::VCache, S::XDIN, {"L 0x123456789 D 4"}, {}, 1},
    {S::VCache, S::XDIN, {"L"}, {}, 1},
    {S::VCache, S::XDIN, {"LL 0x1 D 4"}, {}, 1},
    {S::VCache, S::XDIN, {"L 0x1 DX 4"}, {}, 1},
    // Visual Caché to DIN: words as from X-DIN, the pair checked per word.
    {S::VCache, S::Din, {"l 0x0002A000 i 4"}, LineasTraza{"2 0002A000"}},
    {S::VCache, S::Din, {"l 0x1000 d 4"}, LineasTraza{"0 1000"}},
    {S::VCache,
     S::Din,
     {"w 0x0003F000 d 16"},
     LineasTraza{"1 0003F000", "1 0003F004", "1 0003F008", "1 0003F00C"}},
    {S::VCache,
     S::Din,
     {"L 0x10 D 6", "L 0xFFFC D 8"},
     LineasTraza{"0 10", "0 14", "0 FFFC", "0 0000"}},
    {S::VCache, S::Din, {"W 0x1000 I 0"}, LineasTraza{}},
    {S::VCache, S::Din, {"L 1 D 4", "W 0x1000 I 1"}, {}, 2},
};

TEST(Conversiones, CadaSintaxisALasOtrasDos) {
    for (std::size_t i = 0; i < std::size(kCasos); ++i) {
        const Caso& c = kCasos[i];
        // The trace message reads the first input line, so no case in the table may have an empty
        // input; the empty list has a test of its own.
        SCOPED_TRACE(testing::Message() << "case " << i << ": " << Nombre(c.de) << " to "
                                        << Nombre(c.a) << ", first line '" << c.entrada[0] << "'");
        if (c.salida) {
            Comprueba(c.de, c.a, c.entrada, c.salida, {kHecho});
        } else {
            // Nothing after the failing line is read.
            Comprueba(c.de, c.a, c.entrada, std::nullopt, {ErrorLinea(c.error)}, {}, c.error);
        }
    }
}

// 255 bytes need 64 words, since 63 cover only 252. The last one lies 63 * 4 = 252 (FC) bytes
// after the first: ABCD + FC = ACC9. The first address keeps the case it was written in, and the
// computed ones come out in upper case.
TEST(Conversiones, UnAccesoDe255BytesDa64PalabrasDIN) {
    for (S de : {S::XDIN, S::VCache}) {
        SCOPED_TRACE(Nombre(de));
        auto r = Memoria(de, S::Din, {de == S::XDIN ? "W 0x0000abcd ff" : "W 0x0000abcd D 255"});
        ASSERT_TRUE(r.lineas);
        // Stops the test on a wrong size, since the checks below index up to element 63.
        ASSERT_EQ(r.lineas->size(), 64u);
        EXPECT_EQ((*r.lineas)[0], "1 0000abcd");
        EXPECT_EQ((*r.lineas)[1], "1 0000ABD1");
        EXPECT_EQ((*r.lineas)[63], "1 0000ACC9");
    }
}

// The two conversions into Visual Caché, which has no Misc, copy-back or invalidation.
struct CasoMisc {
    S de;
    LineasTraza entrada;
    // One answer is enough for a whole trace, however many Misc accesses it has; it stays empty
    // where no question is expected.
    std::deque<Respuesta> respuestas;
    LineasTraza salida;
    // In the order shown: the question when the first Misc access is met, then the note on dropped
    // accesses, then the completion box.
    std::vector<MensajeMostrado> mensajes;
};

// In the first case, the M at 1000 asks and gets Yes, the M at 2000 is translated without asking
// again, and the C at 3000 is dropped, which brings the note. An access of size zero, as in c 2 0,
// counts as dropped too. In DIN, the digits 3, 4 and 5 play the parts of M, C and V.
const CasoMisc kCasosMisc[] = {
    {S::XDIN,
     {"M 1000 4", "M 2000 4", "C 3000 4"},
     {Respuesta::Si},
     {"L 0x1000 D 4", "L 0x2000 D 4"},
     {kPreguntaMisc, kNotaCV, kHecho}},
    {S::XDIN,
     {"M 1000 4", "M 2000 4", "C 3000 4"},
     {Respuesta::No},
     {},
     {kPreguntaMisc, kNotaMCV, kHecho}},
    {S::XDIN,
     {"m 1 4", "R 2 4"},
     {Respuesta::No},
     {"L 0x2 D 4"},
     {kPreguntaMisc, kNotaMCV, kHecho}},
    {S::XDIN, {"V 1 4", "c 2 0"}, {}, {}, {kNotaCV, kHecho}},
    {S::Din,
     {"3 1000", "0 2000", "4 1", "3 3000"},
     {Respuesta::Si},
     {"L 0x00001000 D 04", "L 0x00002000 D 04", "L 0x00003000 D 04"},
     {kPreguntaMisc, kNotaCV, kHecho}},
    {S::Din,
     {"3 1000", "0 2000", "4 1", "3 3000"},
     {Respuesta::No},
     {"L 0x00002000 D 04"},
     {kPreguntaMisc, kNotaMCV, kHecho}},
    {S::Din, {"3 1"}, {Respuesta::Si}, {"L 0x00000001 D 04"}, {kPreguntaMisc, kHecho}},
    {S::Din,
     {"0 1", "2 2", "5 3"},
     {},
     {"L 0x00000001 D 04", "L 0x00000002 I 04"},
     {kNotaCV, kHecho}},
    {S::Din, {"0 1", "2 2"}, {}, {"L 0x00000001 D 04", "L 0x00000002 I 04"}, {kHecho}},
};

TEST(Conversiones, PreguntaMiscYNotaDeAccesosIgnorados) {
    for (std::size_t i = 0; i < std::size(kCasosMisc); ++i) {
        const CasoMisc& c = kCasosMisc[i];
        SCOPED_TRACE(testing::Message() << "case " << i);
        // No step count is passed, so dropped accesses must still advance the progress by one
        // each.
        Comprueba(c.de, S::VCache, c.entrada, c.salida, c.mensajes, c.respuestas);
    }
}

// One converter and one host serve both calls. The answers differ on purpose: had the first No
// been remembered, the second call would give an empty list instead of the read at 0x1.
TEST(Conversiones, LaPreguntaMiscSeRepiteEnLaSiguienteConversion) {
    AnfitrionGuion h;
    h.mensajes.respuestas = {Respuesta::No, Respuesta::Si};
    auto t = Convertidor(S::XDIN);
    t->Padre(&h);
    EXPECT_EQ(t->ConvierteAVCache({"M 1 4"}), LineasTraza{});
    EXPECT_EQ(t->ConvierteAVCache({"M 1 4"}), LineasTraza{"L 0x1 D 4"});
    // The host keeps its messages across both calls, so the list holds the first conversion's
    // three boxes followed by the second's two. The second has no note, as nothing was dropped.
    EXPECT_EQ(h.mensajes.mostrados, (std::vector<MensajeMostrado>{kPreguntaMisc, kNotaMCV, kHecho,
                                                                  kPreguntaMisc, kHecho}));
}

// An empty input is a success: the result must hold an empty list, not be missing, and the
// completion box still appears.
TEST(Conversiones, UnaListaVaciaDaUnaColeccionVacia) {
    for (auto [de, a] : {std::pair{S::XDIN, S::Din}, {S::Din, S::VCache}, {S::VCache, S::XDIN}}) {
        auto r = Memoria(de, a, {});
        EXPECT_EQ(r.lineas, LineasTraza{});
        EXPECT_EQ(r.mensajes, std::vector<MensajeMostrado>{kHecho});
    }
}

// Asking for the converter's own syntax yields no list and no output file, yet shows no error and
// takes no step. The absent result alone therefore does not mean a format error.
TEST(Conversiones, ALaPropiaSintaxisNoHaceNada) {
    for (S s : {S::XDIN, S::Din, S::VCache}) {
        SCOPED_TRACE(Nombre(s));
        CarpetaTemporal dir;
        // One line in each syntax, so the same input serves all three converters.
        EscribeBytes(dir.Ruta("in.txt"), "R 1 4\r\n0 1\r\nL 0x1 D 4\r\n");
        AnfitrionGuion h;
        auto t = Convertidor(s);
        t->Padre(&h);
        EXPECT_EQ(EnMemoria(*t, s, {"R 1 4", "0 1", "L 0x1 D 4"}), std::nullopt);
        EnArchivo(*t, s, dir.Ruta("in.txt"), dir.Ruta("out.txt"));
        EXPECT_EQ(dir.Contenido(), std::vector<std::string>{"in.txt"});
        EXPECT_TRUE(h.mensajes.mostrados.empty());
        EXPECT_EQ(h.pasos, 0);
    }
}

// The index is a string of binary digits that keeps its width. 0111 plus the default step of 1 is
// 1000; 1110 plus 4 is 14 + 4 = 18, or 10010, and the carry out of the fourth digit is lost,
// leaving 0010.
TEST(Conversiones, IncrementaIndiceDelConvertidor) {
    auto t = Convertidor(S::Din);
    EXPECT_EQ(t->IncrementaIndice("0111"), "1000");
    EXPECT_EQ(t->IncrementaIndice("1110", 4), "0010");
}

}  // namespace
}  // namespace vl::prueba
