/*
 * Reads the results model from hand-set levels and checks its captions, the tabs shown and the
 * tooltips. A model has four slots, in the order unified or data L1, instruction L1, L2 and L3,
 * with two tabs for each. DatosCache decides which tabs show, while the levels in Niveles decide
 * which slots are filled, so the two are tested apart. The model's texts are Latin-1, with a comma
 * for decimals and a point between thousands.
 */
#include "results/ModeloResultados.h"

#include <gtest/gtest.h>

#include "NivelPrueba.h"
#include "results/TextoLatin1.h"

namespace vl {
namespace {

using prueba::Cuentas;
using prueba::NivelPrueba;
using prueba::Props;
using E = Etiqueta;

// The literals here are UTF-8 and the model holds Latin-1, so an expected text with accents must
// be converted before it is compared. Plain ASCII is the same in both and can be compared as it
// stands.
std::string L1(std::string_view utf8) { return Utf8ALatin1(utf8); }

// Each pair of digits in `visibles` is one slot: "11001100", a unified L1 with two levels, shows
// L1 and L2 and hides the instruction cache and L3. The tabs per row equal the number shown while
// that is 2, 4 or 6; with all eight shown it drops to 4, which makes two rows.
TEST(ModeloResultados, PestanasPorConfiguracion) {
    struct Caso {
        int tipoC, numNiveles;
        const char* visibles;  // one char per tab: 1 shown
        int porFila;
    } casos[] =
        {
            {0, 1, "11000000", 2}, {1, 1, "11110000", 4}, {0, 2, "11001100", 4},
            {1, 2, "11111100", 6}, {0, 3, "11001111", 6}, {1, 3, "11111111", 4},
            {1, 0, "11111111", 4},  // any count but 1 and 2 shows the three levels
        };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipoC << "/" << c.numNiveles);
        // No levels are added, so the tabs can only follow the type and the count in DatosCache.
        Niveles vacio;
        const auto m = LeeResultados(vacio, DatosCache{32, static_cast<std::uint8_t>(c.tipoC),
                                                       static_cast<std::uint8_t>(c.numNiveles)});
        std::string v;
        for (const auto& p : m.Pestanas) v += p.Visible ? '1' : '0';
        EXPECT_EQ(v, c.visibles);
        EXPECT_EQ(m.PestanasPorFila, c.porFila);
        const bool unificada = c.tipoC == 0;
        // The type changes the titles of the first two tabs: the slot they share holds the whole
        // L1 when it is unified and only its data half when it is split.
        EXPECT_EQ(m.Pestanas[0].Titulo, L1(unificada ? "Caché L1 (1/2)" : "L1 Datos (1/2)"));
        EXPECT_EQ(m.Pestanas[1].Titulo, L1(unificada ? "Caché L1 (2/2)" : "L1 Datos (2/2)"));
        EXPECT_EQ(m.Pestanas[2].Titulo, "L1 Instruc. (1/2)");
        EXPECT_EQ(m.Pestanas[5].Titulo, L1("Caché L2 (2/2)"));
        EXPECT_EQ(m.Pestanas[6].Titulo, "Cache L3 (1/2)");  // no accent, as the window has it
        EXPECT_EQ(m.Pestanas[7].Titulo, L1("Caché L3 (2/2)"));
        // Without levels every label keeps its design caption.
        for (const auto& r : m.Ranuras) {
            EXPECT_FALSE(r.Llena);
            EXPECT_EQ(r[E::NumAccesos], "numaccesos");
            EXPECT_EQ(r[E::PNUmEscrituras], "pnumescrituras");
            EXPECT_EQ(r[E::TamanoPal], L1("TamañoPal"));
            EXPECT_EQ(r[E::AccLect2], "AccLect2");
            EXPECT_FALSE(r.SubBloquesVisible || r.PrebusquedaVisible);
        }
    }
}

TEST(ModeloResultados, TextosLatin1DeUnByte) {
    // In UTF-8 the word takes 8 bytes, two of them for the ñ. In Latin-1 the ñ is the single byte
    // F1 at index 4, which leaves 7.
    EXPECT_EQ("Tamaño:"_l1.size(), 7u);
    EXPECT_EQ("Tamaño:"_l1[4], '\xF1');
    EXPECT_EQ(Latin1AUtf8("Tamaño:"_l1), "Tamaño:");
    // The euro sign does not exist in Latin-1, so it becomes a question mark.
    EXPECT_EQ(Utf8ALatin1("año €"), "a\xF1o ?");
    // 80 can only continue a character that nothing began, and C3 begins one that the end of the
    // text cuts off; each gives one question mark. The literal is split because b is a hexadecimal
    // digit and would be read as part of the escape.
    EXPECT_EQ(Utf8ALatin1("a\x80"
                          "b\xC3"),
              "a?b?");  // stray and cut bytes
}

// Fills slot `k` of a model from one hand-set level.
Ranura Llena(const PropiedadesNivel& p, const Contadores& c, int k = 0, int bitsPal = 32) {
    Niveles n;
    n.Anade(k, std::make_unique<NivelPrueba>(p, c));
    // The slot is copied out before the temporary model goes away. `k` is both where the level was
    // added and the slot read back.
    return LeeResultados(n, DatosCache{static_cast<std::uint8_t>(bitsPal), 1, 3})
        .Ranuras[static_cast<std::size_t>(k)];
}

// The second row shows how codes become text: 512 is the size, 8 the words, mapping 1 with 8 ways
// gives "Asociativas Por 8 Vías.", algorithm 1 is FIFO, the two write codes at 1 give WriteThrough
// and No WriteAllocate, 256 is the width, 2 the sub-block bytes, and 3 with 1 reads "Profundidad:
// 3. Fallo.".
TEST(ModeloResultados, CaptionsDeConfiguracion) {
    struct Caso {
        PropiedadesNivel p;
        int k, bitsPal;
        const char* conf;
        // Direct mapping names no algorithm, even when a code for one is set, as in the first row.
        // An unknown mapping code leaves the design caption "politicas", while an unknown
        // algorithm under a known mapping only drops the algorithm.
        const char* politicas;
        const char* sub;   // nullptr: hidden
        const char* preb;  // nullptr: hidden
        const char* ancho;
        const char* pal;
    } casos[] = {
        {Props(0, 8, 4, 0, 1, 1, 0, 0, 32), 0, 32,
         "Tamaño:8   Kb.  Nº Palabras: 4 Copyback  WriteAllocate.", "Mapeado Directo", nullptr,
         nullptr, "32  Bits", "32 bits"},
        {Props(2, 512, 8, 1, 8, 1, 1, 1, 256, 2, 3, 1), 2, 8,
         "Tamaño:512   Kb.  Nº Palabras: 8 WriteThrough  No WriteAllocate.",
         "Asociativas Por 8 Vías.  Algoritmo: FIFO", "2 Bytes", "Profundidad: 3. Fallo.",
         "256  Bits", "8 bits"},
        // The L1 instruction cache states no policies of its own.
        {Props(1, 16, 2, 2, 1, 2, 1, 1, 64, 0, 4, 0), 1, 64, "Tamaño:16   Kb.  Nº Palabras: 2",
         "Totalmente Asociativa  Algoritmo: Aleatorio", nullptr, "Profundidad: 4. Siempre.",
         "64  Bits", "64 bits"},
        {Props(3, 64, 1, 1, 4, 0, 7, 7, 128, 8), 3, 16, "Tamaño:64   Kb.  Nº Palabras: 1",
         "Asociativas Por 4 Vías.  Algoritmo: LRU", "8 Bytes", nullptr, "128  Bits", "16 bits"},
        // Codes out of range add nothing.
        {Props(0, 8, 4, 9, 1, 9, 0, 1, 8), 0, 32,
         "Tamaño:8   Kb.  Nº Palabras: 4 Copyback  No WriteAllocate.", "politicas", nullptr,
         nullptr, "8  Bits", "32 bits"},
        {Props(0, 8, 4, 2, 1, 9, 1, 0, 8), 0, 32,
         "Tamaño:8   Kb.  Nº Palabras: 4 WriteThrough  WriteAllocate.", "Totalmente Asociativa ",
         nullptr, nullptr, "8  Bits", "32 bits"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conf);
        const Ranura r = Llena(c.p, {}, c.k, c.bitsPal);
        EXPECT_EQ(r[E::ConfCache], L1(c.conf));
        EXPECT_EQ(r[E::Politicas], L1(c.politicas));
        EXPECT_EQ(r.SubBloquesVisible, c.sub != nullptr);
        EXPECT_EQ(r.EncabezadoSubVisible, c.sub != nullptr);
        // A hidden label keeps its design caption. A sub-block size of 0, as in the third row,
        // hides both the label and its heading.
        EXPECT_EQ(r[E::SubBloques], c.sub ? c.sub : "SubBloques");
        EXPECT_EQ(r.PrebusquedaVisible, c.preb != nullptr);
        EXPECT_EQ(r.EncabezadoPrebVisible, c.preb != nullptr);
        EXPECT_EQ(r[E::Prebusqueda], c.preb ? c.preb : "prebusqueda");
        EXPECT_EQ(r[E::BitsAncho], c.ancho);
        EXPECT_EQ(r[E::TamanoPal], c.pal);
    }
}

// Counters in interface order: I R W M FI FR FW FM NPLeidas NPEscritas Escrituras AccBus AccDes
// NumLin LinAcc.
TEST(ModeloResultados, Estadisticas) {
    struct Caso {
        const char* que;
        // In the general case accesses are 200+500+250+50 = 1000 and data the last three, 800.
        // Reads are a share of data, 500/800 = 62,50%, but a miss rate divides by the accesses of
        // its own kind: 50/500 = 10,00%. Memory traffic is 4000+1200 = 5200 words, and 1200 copied
        // over 250 writes gives 4,80.
        Contadores c;
        // Reads per line count fetches too: (200+500)/1024 gives 0,68, and over the 400 lines
        // accessed 1,75. Writes over those lines are 250/400 = 0.625, shown as 0,63, so a half
        // rounds up. Where the divisor is 0 the text is "0,00" or "0,00%", as the case without
        // accesses shows.
        std::vector<std::pair<E, const char*>> textos;
    } casos[] = {
        {"general",
         Cuentas({200, 500, 250, 50, 20, 50, 25, 1, 4000, 1200, 300, 30, 10, 1024, 400}),
         {{E::NumAccesos, "1000"},
          {E::NumInstrucciones, "200"},
          {E::NumDatos, "800"},
          {E::NumLecturas, "500"},
          {E::NumEscrituras, "250"},
          {E::NumOtros, "50"},
          {E::PorNumAccesos, "100,00%"},
          {E::PNumInstrucciones, "20,00%"},
          {E::PNumDatos, "80,00%"},
          {E::PNumLecturas, "62,50%"},
          {E::PNUmEscrituras, "31,25%"},
          {E::PNumOtros, "6,25%"},
          {E::FNumAccesos, "96"},
          {E::FNumInstrucciones, "20"},
          {E::FNumDatos, "76"},
          {E::FNumLecturas, "50"},
          {E::FNumEscrituras, "25"},
          {E::FNumOtros, "1"},
          {E::FPorNumAccesos, "9,60%"},
          {E::FPNumInstrucciones, "10,00%"},
          {E::PFNumDatos, "9,50%"},
          {E::PFNumLecturas, "10,00%"},
          {E::PFNUmEscrituras, "10,00%"},
          {E::FPNumOtros, "2,00%"},
          {E::PalMem, "4000"},
          {E::PalCopied, "1200"},
          {E::PalTrafico, "5200"},
          {E::PPalCopied, "4,80"},
          {E::Escrituras, "300"},
          {E::PEscrituras, "25,00%"},
          {E::AccBus, "30"},
          {E::AccDes, "10"},
          {E::AccTotal, "40"},
          {E::PAccBus, "75,00%"},
          {E::PAccDes, "25,00%"},
          {E::NumLin, "1024"},
          {E::AccLect1, "0,68"},
          {E::AccEscr1, "0,24"},
          {E::LinAcc, "400"},
          {E::AccLect2, "1,75"},
          {E::AccEscr2, "0,63"}}},
        {"no access at all",
         Cuentas({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2048, 0}),
         {{E::NumAccesos, "0"},     {E::PorNumAccesos, "0,00%"},  {E::PNumInstrucciones, "0,00%"},
          {E::PNumDatos, "0,00%"},  {E::PNumLecturas, "0,00%"},   {E::PNUmEscrituras, "0,00%"},
          {E::PNumOtros, "0,00%"},  {E::FPorNumAccesos, "0,00%"}, {E::FPNumInstrucciones, "0,00%"},
          {E::PFNumDatos, "0,00%"}, {E::PFNumLecturas, "0,00%"},  {E::PFNUmEscrituras, "0,00%"},
          {E::FPNumOtros, "0,00%"}, {E::PPalCopied, "0,00"},      {E::PEscrituras, "0,00%"},
          {E::PAccBus, "0,00%"},    {E::PAccDes, "0,00%"},        {E::NumLin, "2048"},
          {E::AccLect1, "0,00"},    {E::AccEscr1, "0,00"},        {E::LinAcc, "0"},
          {E::AccLect2, "0,00"},    {E::AccEscr2, "0,00"}}},
        {"fetches only",
         Cuentas({4000, 0, 0, 0, 40, 0, 0, 0, 640, 0, 0, 0, 0, 512, 40}),
         {{E::NumDatos, "0"},
          {E::PorNumAccesos, "100,00%"},
          {E::PNumInstrucciones, "100,00%"},
          {E::PNumDatos, "0,00%"},
          {E::PNumLecturas, "0,00%"},
          {E::PNUmEscrituras, "0,00%"},
          {E::PNumOtros, "0,00%"},
          {E::PFNumDatos, "0,00%"},
          {E::FPNumInstrucciones, "1,00%"},
          {E::AccLect1, "7,81"},
          {E::AccLect2, "100,00"},
          {E::AccEscr2, "0,00"}}},
        // The fixed text of a share is chosen by its own numerator here, not by the divisor.
        {"misaligned extra accesses only",
         Cuentas({0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 1}),
         {{E::PAccBus, "0,00%"}, {E::PAccDes, "100,00%"}, {E::AccTotal, "7"}}},
        // Counts are exact and always in full digits (never "1,234568E+07"); large quotients
        // are grouped.
        {"large counts",
         Cuentas({12345678, 99999999, 16777217, 0, 16777216, 1, 0, 0, 4294967296ULL, 4294967296ULL,
                  1, 0, 0, 64, 64}),
         {{E::NumAccesos, "129122894"},
          {E::NumInstrucciones, "12345678"},
          {E::NumLecturas, "99999999"},
          {E::NumEscrituras, "16777217"},
          {E::FNumInstrucciones, "16777216"},
          {E::PalTrafico, "8589934592"},
          {E::PPalCopied, "256,00"},
          // quotients are rounded to single precision before they are shown
          {E::AccLect1, "1.755.401,20"},
          {E::AccEscr1, "262.144,00"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const Ranura r = Llena(Props(0, 8, 4, 0, 1, 0, 0, 0, 32), c.c);
        EXPECT_TRUE(r.Llena);
        // Only the labels named in the case are compared. In the large counts, 16777217/64 is
        // 262144.015625, halfway between two single precision values; it falls to 262144 and shows
        // as "262.144,00", where double precision would show ",02".
        for (const auto& [e, texto] : c.textos) EXPECT_EQ(r[e], texto) << NombreEtiqueta(e);
    }
}

TEST(ModeloResultados, SoloLasRanurasConNivel) {
    // Just slot 2 gets a level, with one fetch that misses, hence 1/1 = "100,00%". The DatosCache
    // below declares a single unified level, so the first L2 tab stays hidden although its slot is
    // filled.
    Niveles n;
    n.Anade(2, std::make_unique<NivelPrueba>(Props(2, 8, 4, 0, 1, 0, 0, 0, 32),
                                             Cuentas({1, 0, 0, 0, 1})));
    const auto m = LeeResultados(n, DatosCache{32, 0, 1});
    EXPECT_FALSE(m.Ranuras[0].Llena);
    EXPECT_EQ(m.Ranuras[0][E::ConfCache], "confcache");
    EXPECT_TRUE(m.Ranuras[2].Llena);
    EXPECT_EQ(m.Ranuras[2][E::FPorNumAccesos], "100,00%");
    EXPECT_FALSE(m.Pestanas[4].Visible);  // the tabs follow the driver, not the levels
}

// Texts are compared letter for letter, and the same label may read differently from slot to slot:
// FPNumOtros has one text for slot 0, another for slot 1 and a common one for 2 and 3.
// Configuration labels such as ConfCache have no tooltip and give an empty text.
TEST(ModeloResultados, TooltipsPorRanura) {
    struct Caso {
        E e;
        int k;
        const char* texto;
    } casos[] = {
        {E::NumAccesos, 3, "Número de Accesos"},
        {E::FPNumOtros, 0, "% de fallos en en otros tipos con respecto al número de otros tipos"},
        {E::FPNumOtros, 1,
         "% de fallos en otras instrucciones con respecto al número de otros tipos"},
        {E::FPNumOtros, 2, "% de fallos en otros tipos con respecto al número de otros tipos"},
        {E::FPNumOtros, 3, "% de fallos en otros tipos con respecto al número de otros tipos"},
        {E::PEscrituras, 0,
         "Porcentaje de bytes escritas en memoria al terminar la dorvalación con respecto al "
         "número de bytes escritos"},
        {E::PEscrituras, 2,
         "Porcentaje de bytes escritos en memoria al terminar la dorvalación con respecto al "
         "número de bytes escritos"},
        {E::NumLin, 2, "Nº de líneas es esta caché"},
        {E::NumLin, 1, "Nº de líneas de esta caché"},
        {E::FPNumInstrucciones, 0,
         "% de fallos en las intrucciones con respecto al número de instrucciones"},
        {E::ConfCache, 0, ""},
        {E::TamanoPal, 2, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(Tooltip(c.e, c.k), L1(c.texto)) << NombreEtiqueta(c.e);
    // Counts on the statistics being the first NumEstadisticas values of Etiqueta. A label without
    // a tooltip, such as ConfCache, has to come after them in the enumeration, or this loop fails.
    for (int k = 0; k < NumRanuras; ++k)
        for (int i = 0; i < NumEstadisticas; ++i)
            EXPECT_FALSE(Tooltip(static_cast<E>(i), k).empty()) << i;
}

}  // namespace
}  // namespace vl
