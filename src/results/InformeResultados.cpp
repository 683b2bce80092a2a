/*
 * Lays out the captions of a results model as a list of font, line and page operations, and plays
 * such a list on a printer. InformeResultados walks the visible tabs in pairs and lets Seccion
 * append one block per cache to a shared Informe, whose list it finally hands over. Layout works
 * on Latin-1 text, where a byte is a column, and each line becomes UTF-8 only as it enters the
 * list. ImprimeInforme knows nothing of the model and just replays the operations in order.
 */
#include "results/InformeResultados.h"

#include "platform/Error.h"
#include "results/TextoLatin1.h"

namespace vl {

namespace {

// The columns are lined up with blanks alone, so the font must give every character the same
// width.
constexpr const char* kFuente = "Courier New";

// Right-aligned in `ancho` characters; never cut, since a cut number would read as another one.
std::string Der(const std::string& s, std::size_t ancho) {
    // "123" in 15 columns gets 12 blanks in front. The test also keeps ancho - s.size() from
    // wrapping below zero.
    return s.size() >= ancho ? s : std::string(ancho - s.size(), ' ') + s;
}

// Collects operations in printing order. A Fuente operation holds for the lines after it, so
// callers set the font before adding text.
class Informe {
  public:
    std::vector<OpImpresion> ops;

    void Fuente(double puntos, bool negrita) {
        ops.push_back({OpImpresion::Tipo::Fuente, kFuente, puntos, negrita});
    }
    // A line of Latin-1 text.
    void Linea(std::string_view latin1) {
        // Text must arrive here as Latin-1; text that is already UTF-8 goes through LineaUtf8, or
        // its accented letters would be encoded twice.
        ops.push_back({OpImpresion::Tipo::Linea, Latin1AUtf8(latin1), 0, false});
    }
    void LineaUtf8(std::string utf8) {
        ops.push_back({OpImpresion::Tipo::Linea, std::move(utf8), 0, false});
    }
    void Blanco() { Linea(" "); }
    void Op(OpImpresion::Tipo t) { ops.push_back({t, "", 0, false}); }
};

// Slot k owns tabs 2k and 2k + 1, and the first of them supplies the heading. Llena is not
// consulted, so a visible cache without a level prints the placeholder captions of its slot.
void Seccion(Informe& inf, const ModeloResultados& m, int k) {
    using E = Etiqueta;
    const Ranura& r = m.Ranuras[static_cast<std::size_t>(k)];
    const std::string& tab = m.Pestanas[static_cast<std::size_t>(2 * k)].Titulo;
    const std::string b15(15, ' ');
    // Six values of 15 columns after a margin of 15 make 105 columns, the same as the rule and the
    // headings above them.
    const auto fila = [&](std::initializer_list<E> es) {
        std::string s = b15;
        for (E e : es) s += Der(r[e], 15);
        return s;
    };
    const auto R10 = [&](E e) { return Der(r[e], 10); };

    inf.Fuente(10, true);
    inf.Blanco();
    // The last five characters are the page mark: "L1 Datos (1/2)" leaves "L1 Datos ". A title of
    // five characters or fewer gives an empty line.
    inf.Linea(tab.size() > 5 ? tab.substr(0, tab.size() - 5) : std::string());
    inf.Fuente(10, false);
    inf.Blanco();
    // The literal is wrapped in a std::string because C++20 has no + between a string_view and a
    // string.
    inf.Linea(std::string("Configuración de la caché: "_l1) + r[E::ConfCache]);
    inf.Linea(std::string("Políticas: "_l1) + r[E::Politicas]);
    // Without the visibility test a cache with no prefetching would print its placeholder,
    // "prebusqueda".
    if (r.PrebusquedaVisible) inf.Linea(std::string("Prebúsquedas: "_l1) + r[E::Prebusqueda]);
    if (r.SubBloquesVisible) inf.Linea("Subbloques: " + r[E::SubBloques]);
    inf.Linea("Ancho del bus entre el procesador y el nivel L1: " + r[E::BitsAncho]);
    inf.Linea(std::string("Tamaño de la palabra: "_l1) + r[E::TamanoPal]);

    inf.Fuente(8, false);
    const std::string regla = b15 + std::string(90, '-');
    inf.Blanco();
    inf.Linea(b15 + "Accesos totales" + "  Instrucciones" + "          Datos" + "       Lecturas" +
              "     Escrituras" + "    Otros Tipos");
    inf.Linea(regla);
    inf.Linea(fila({E::NumAccesos, E::NumInstrucciones, E::NumDatos, E::NumLecturas,
                    E::NumEscrituras, E::NumOtros}));
    // The row label stands on a line of its own, between the counts above it and their percentages
    // below. It fills the 15 columns of the margin only because "ú" is one byte here.
    inf.Linea(std::string("     Número    "_l1) + std::string(90, ' '));
    inf.Linea(fila({E::PorNumAccesos, E::PNumInstrucciones, E::PNumDatos, E::PNumLecturas,
                    E::PNUmEscrituras, E::PNumOtros}));
    inf.Blanco();
    inf.Linea(fila({E::FNumAccesos, E::FNumInstrucciones, E::FNumDatos, E::FNumLecturas,
                    E::FNumEscrituras, E::FNumOtros}));
    inf.Linea("     Fallos    " + std::string(90, ' '));
    inf.Linea(fila({E::FPorNumAccesos, E::FPNumInstrucciones, E::PFNumDatos, E::PFNumLecturas,
                    E::PFNUmEscrituras, E::FPNumOtros}));
    inf.Linea(regla);
    inf.Blanco();
    inf.Linea("BYTES EN EL SIGUIENTE NIVEL");
    inf.Linea(std::string(" Bytes leídos:   "_l1) + R10(E::PalMem));
    inf.Linea(" Bytes escritos: " + R10(E::PalCopied));
    inf.Linea(" Total de bytes: " + R10(E::PalTrafico));
    inf.Linea(std::string(" Bytes a escribir al terminar la dorvalación: "_l1) +
              R10(E::Escrituras) + R10(E::PEscrituras));
    inf.Linea(std::string(" Bytes escritos / Número de escrituras:      "_l1) + R10(E::PPalCopied));
    inf.Blanco();
    inf.Linea("NÚMERO DE ACCESOS DE MÁS"_l1);
    inf.Linea(" Debido a la anchura del bus:   " + R10(E::AccBus) + R10(E::PAccBus));
    inf.Linea(" Debido a accesos desalineados: " + R10(E::AccDes) + R10(E::PAccDes));
    inf.Linea(std::string(" Total de accesos de más:       "_l1) + R10(E::AccTotal));
    inf.Blanco();
    inf.Linea("ACCESOS MEDIO POR LÍNEA"_l1);
    inf.Linea(" Respecto al Nº total de líneas"_l1);
    inf.Linea(std::string("  Nº de líneas: "_l1) + R10(E::NumLin) + "   Lecturas" +
              R10(E::AccLect1) + "   Escrituras" + R10(E::AccEscr1));
    inf.Linea(" Respecto al Nº total de líneas accedidas"_l1);
    inf.Linea(std::string("  Nº de líneas: "_l1) + R10(E::LinAcc) + "   Lecturas" +
              R10(E::AccLect2) + "   Escrituras" + R10(E::AccEscr2));
    inf.Blanco();
}

}  // namespace

std::string MayusculasUtf8(const std::string& s) {
    std::string r = s;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const auto c = static_cast<unsigned char>(r[i]);
        // Bytes of multi-byte characters are 0x80 or more, so this ASCII test cannot match inside
        // one.
        if (c >= 'a' && c <= 'z') {
            r[i] = static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < r.size()) {
            // U+00E0..U+00FE are the small letters of U+00C0..U+00DE, but for U+00F7 (division).
            const auto c2 = static_cast<unsigned char>(r[i + 1]);
            // "ñ" is C3 B1 and becomes C3 91, "Ñ". The range leaves out BF, "ÿ", whose capital
            // lies outside Latin-1, and 9F, "ß", falls below it.
            if (c2 >= 0xA0 && c2 <= 0xBE && c2 != 0xB7) r[i + 1] = static_cast<char>(c2 - 0x20);
            // Steps over the second byte, which has been dealt with together with its lead byte.
            ++i;
        }
    }
    return r;
}

std::vector<OpImpresion> InformeResultados(const ModeloResultados& m, const std::string& titulo) {
    Informe inf;
    const std::string mayus = MayusculasUtf8(titulo);
    inf.Fuente(8, false);
    inf.Blanco();
    inf.Fuente(12, true);
    inf.LineaUtf8(mayus);
    // Two sections fit on the first page; the third starts a second page under the title again.
    int secciones = 0;
    // Keeps the page break to one: with four caches the third section opens the second page and
    // the fourth follows on it.
    bool paginaNueva = false;
    for (int i = 0; i < NumPestanas; i += 2) {
        if (!m.Pestanas[static_cast<std::size_t>(i)].Visible) continue;
        // The count must stay on the left of &&, where it is evaluated for every visible cache.
        if (++secciones > 2 && !paginaNueva) {
            inf.Op(OpImpresion::Tipo::NuevaPagina);
            paginaNueva = true;
            // No font is set for this blank line: the section before it ended in 8 points, the
            // size used at the top of the first page.
            inf.Blanco();
            inf.Fuente(12, true);
            inf.LineaUtf8(mayus);
        }
        Seccion(inf, m, i / 2);
    }
    inf.Op(OpImpresion::Tipo::FinDocumento);
    // A member of a local object is not moved implicitly on return, so without std::move the whole
    // list would be copied.
    return std::move(inf.ops);
}

bool ImprimeInforme(const std::vector<OpImpresion>& ops, Impresora& imp) {
    // This call stands outside the try block, so Aborta is called only for a document that was
    // begun.
    if (!imp.Comienza()) return false;
    try {
        for (const auto& op : ops) {
            switch (op.tipo) {
                case OpImpresion::Tipo::Fuente:
                    imp.Fuente(op.texto, op.puntos, op.negrita);
                    break;
                case OpImpresion::Tipo::Linea:
                    imp.Linea(op.texto);
                    break;
                case OpImpresion::Tipo::NuevaPagina:
                    imp.NuevaPagina();
                    break;
                case OpImpresion::Tipo::FinDocumento:
                    imp.FinDocumento();
                    break;
            }
        }
    } catch (...) {
        imp.Aborta();
        throw;
    }
    return true;
}

}  // namespace vl
