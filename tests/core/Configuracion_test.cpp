#include "core/Configuracion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "platform/Error.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

// The 44 values of a record in file order.
std::vector<std::int64_t> Valores(const Configuracion& c) {
    // The groups add up to 3 + 3 + 4 + 8 + 8 + 6 + 12 = 44. Position n here is line n + 1 of the
    // file, which the load tests rely on when they patch one value.
    std::vector<std::int64_t> v = {c.NumNiveles(), c.TipoC(), c.BitsPal()};
    for (int i = 0; i < 3; ++i) v.push_back(c.Ancho(i));
    for (int i = 0; i < 4; ++i) v.push_back(c.Tam(i));
    // A braced list deduces a single type, so a loop can only mix getters with the same signature;
    // that is why the pairs are split this way.
    for (auto f : {&Configuracion::NumPal, &Configuracion::NumVias})
        for (int i = 0; i < 4; ++i) v.push_back((c.*f)(i));
    for (auto f : {&Configuracion::ModoU, &Configuracion::Algoritmo})
        for (int i = 0; i < 4; ++i) v.push_back((c.*f)(i));
    // These two arrays hold three elements, not four; a fourth would add values that the file does
    // not have.
    for (auto f : {&Configuracion::TipoU, &Configuracion::UbicacionE})
        for (int i = 0; i < 3; ++i) v.push_back((c.*f)(i));
    for (auto f : {&Configuracion::ProfPreb, &Configuracion::TipoPreb, &Configuracion::TamSub})
        for (int i = 0; i < 4; ++i) v.push_back((c.*f)(i));
    return v;
}

// One level, unified, 32-bit words, three 32-bit buses, four sizes of 8, four blocks of 1 word,
// four times 2 ways, and 26 zeros.
const std::vector<std::int64_t> Defecto = {1, 0, 32, 32, 32, 32, 8, 8, 8, 8, 1, 1, 1, 1, 2,
                                           2, 2, 2,  0,  0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0,
                                           0, 0, 0,  0,  0,  0,  0, 0, 0, 0, 0, 0, 0, 0};

// Every value different from its default, several outside the dialog's ranges, and no two
// values alike: a writer or a reader that swaps two lines, of one field or of two, gives
// another record.
Configuracion Distinta() {
    Configuracion c;
    c.setNumNiveles(3);
    c.setTipoC(1);
    c.setBitsPal(255);
    const std::int16_t ancho[] = {-32768, 128, 64};
    const std::int32_t tam[] = {100000, 2048, 512, -5};
    const std::int16_t numPal[] = {2, 4, 16, 200};
    const std::int16_t numVias[] = {5, 6, 9, 250};
    const std::uint8_t modoU[] = {7, 10, 11, 12}, algoritmo[] = {13, 14, 15, 17};
    const std::uint8_t tipoU[] = {18, 19, 20}, ubicacionE[] = {21, 22, 23};
    const std::uint8_t profPreb[] = {24, 25, 26, 27}, tipoPreb[] = {28, 29, 30, 31};
    const std::uint8_t tamSub[] = {33, 8, 34, 35};
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i < 3) {
            c.setAncho(i, ancho[k]);
            c.setTipoU(i, tipoU[k]);
            c.setUbicacionE(i, ubicacionE[k]);
        }
        c.setTam(i, tam[k]);
        c.setNumPal(i, numPal[k]);
        c.setNumVias(i, numVias[k]);
        c.setModoU(i, modoU[k]);
        c.setAlgoritmo(i, algoritmo[k]);
        c.setProfPreb(i, profPreb[k]);
        c.setTipoPreb(i, tipoPreb[k]);
        c.setTamSub(i, tamSub[k]);
    }
    return c;
}

class ArchivoConfiguracion : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("vl_cfg_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Ruta(const char* n = "c.cfg") const { return (dir_ / n).string(); }
    std::string Pon(const std::string& bytes, const char* n = "c.cfg") const {
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is returned. Binary mode keeps the line ends exactly as given.
        std::ofstream(Ruta(n), std::ios::binary) << bytes;
        return Ruta(n);
    }
    std::string Contenido(const char* n = "c.cfg") const {
        std::ifstream f(Ruta(n), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    fs::path dir_;
};

// The ending follows the last line too; a case that needs an unterminated last line has to cut it
// off.
std::string Lineas(const std::vector<std::string>& v, const char* fin = "\r\n") {
    std::string s;
    for (const auto& l : v) s += l + fin;
    return s;
}

TEST(Configuracion, DefectosYGuardaDeIndice) {
    Configuracion c;
    EXPECT_EQ(Valores(c), Defecto);
    // Indexes outside each array read 0 and set nothing.
    c.setTipoU(3, 9);
    // Index 3 is the first one past the end for the three-element arrays, while the four-element
    // ones need 4 or a negative index.
    c.setUbicacionE(3, 9);
    c.setAncho(3, 9);
    c.setTam(-1, 9);
    c.setNumPal(4, 9);
    c.setModoU(-32768, 9);
    EXPECT_EQ(Valores(c), Defecto);
    EXPECT_EQ(c.TipoU(3), 0);
    EXPECT_EQ(c.Ancho(3), 0);
    EXPECT_EQ(c.Tam(-1), 0);
    EXPECT_EQ(c.NumPal(4), 0);
    EXPECT_EQ(c.NumVias(100), 0);
    c.setTam(3, 64);  // a real element
    EXPECT_EQ(c.Tam(3), 64);
}

TEST(Configuracion, ClonarEsIndependiente) {
    Configuracion a = Distinta();
    Configuracion b = a.Clonar();
    EXPECT_EQ(Valores(b), Valores(a));
    // Each side is changed once and the other one inspected, so sharing in either direction would
    // show.
    b.setTam(2, 16);
    a.setTamSub(1, 2);
    EXPECT_EQ(a.Tam(2), 512);
    EXPECT_EQ(b.TamSub(1), 8);
}

TEST_F(ArchivoConfiguracion, ArchivoPorDefectoDe224Bytes) {
    Configuracion().GuardaConfiguracion(Ruta());
    std::vector<std::string> l;
    // A saved number has a space on each side and ends in CR LF. That is 4 bytes of padding for
    // each of 44 lines, 176, plus 48 digits because four values are two digits long: 224.
    for (auto v : Defecto) l.push_back(" " + std::to_string(v) + " ");
    EXPECT_EQ(Contenido(), Lineas(l));
    EXPECT_EQ(Contenido().size(), 224u);
}

TEST_F(ArchivoConfiguracion, IdaYVueltaDeUnaConfiguracionDistinta) {
    const Configuracion a = Distinta();
    const std::vector<std::int64_t> valores = Valores(a);
    ASSERT_EQ(std::set<std::int64_t>(valores.begin(), valores.end()).size(), valores.size());
    for (std::size_t i = 0; i < valores.size(); ++i)
        EXPECT_NE(valores[i], Defecto[i]) << "line " << i + 1;
    a.GuardaConfiguracion(Ruta());
    EXPECT_NE(Contenido().find("-32768 \r\n"), std::string::npos);
    // Each value on its own line, in file order.
    std::vector<std::string> lineas;
    for (auto v : valores)
        lineas.push_back(v < 0 ? std::to_string(v) + " " : " " + std::to_string(v) + " ");
    EXPECT_EQ(Contenido(), Lineas(lineas));
    Configuracion b;
    b.CargaConfiguracion(Ruta());
    EXPECT_EQ(Valores(b), Valores(a));
    EXPECT_TRUE(b == a);
}

TEST_F(ArchivoConfiguracion, ArchivosCortosLargosYSinBlancos) {
    const Configuracion base = Distinta();
    std::vector<std::string> sinBlancos;
    for (auto v : Defecto) sinBlancos.push_back(std::to_string(v));
    struct Caso {
        const char* nombre;
        std::string bytes;
        std::vector<std::int64_t> esperado;
    };
    std::vector<std::int64_t> tres = Valores(base);
    tres[0] = 2, tres[1] = 0, tres[2] = 16;
    std::vector<std::string> largo = sinBlancos;
    for (int i = 0; i < 32768; ++i) largo.push_back("no es un número");  // after line 44
    std::vector<std::string> siete = sinBlancos;
    siete[18] = "  7  ";
    std::vector<std::int64_t> conSiete = Defecto;
    conSiete[18] = 7;
    std::vector<std::string> sieteLargo = siete;
    sieteLargo[18].resize(1024, ' ');  // the longest line read
    const Caso casos[] = {
        {"sin blancos", Lineas(sinBlancos), Defecto},
        {"fin LF", Lineas(sinBlancos, "\n"), Defecto},
        {"ultima sin fin", Lineas(sinBlancos).substr(0, Lineas(sinBlancos).size() - 2), Defecto},
        {"tres lineas", " 2 \r\n0\r\n16", tres},
        {"vacio", "", Valores(base)},
        {"mas de 44", Lineas(largo), Defecto},
        {"ModoU 7", Lineas(siete), conSiete},
        {"ModoU 7 en 1024 bytes", Lineas(sieteLargo), conSiete},
        {"decimales al par", Lineas({"2,5", "0,5", "31,5"}),
         [&] {
             auto v = Valores(base);
             v[0] = 2, v[1] = 0, v[2] = 32;
             return v;
         }()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Configuracion x = base;
        x.CargaConfiguracion(Pon(c.bytes));
        EXPECT_EQ(Valores(x), c.esperado);
    }
}

TEST_F(ArchivoConfiguracion, UnFalloNoCambiaNada) {
    std::vector<std::string> l;
    for (auto v : Defecto) l.push_back(std::to_string(v));
    auto con = [&](int linea, const std::string& texto) {
        auto m = l;
        m[static_cast<std::size_t>(linea - 1)] = texto;
        return Lineas(m);
    };
    struct Caso {
        const char* nombre;
        std::string bytes;
        int error;
    };
    const Caso casos[] = {
        {"linea 5 vacia", con(5, ""), 13},
        {"NumPal 300", con(11, "300"), 6},  // 16-bit field read as a Byte
        {"NumVias -1", con(15, "-1"), 6},
        {"Byte 255,5", con(1, "255,5"), 6},
        {"Ancho 32768", con(4, "32768"), 6},
        {"Tam 2147483648", con(7, "2147483648"), 6},
        {"agrupado", con(7, "1.000"), 13},
        {"texto en la ultima", con(44, "x"), 13},
        // A line longer than any configuration line is no number, whatever it holds.
        {"1025 bytes", con(19, "7" + std::string(1024, ' ')), 13},
        {"cifras sin fin", con(1, std::string(300'000, '9')), 13},
    };
    const Configuracion base = Distinta();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Configuracion x = base;
        try {
            x.CargaConfiguracion(Pon(c.bytes));
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.Numero(), c.error);
        }
        EXPECT_EQ(Valores(x), Valores(base));
    }
    Configuracion x = base;
    EXPECT_THROW(x.CargaConfiguracion(Ruta("no existe.cfg")), Error);
    EXPECT_EQ(Valores(x), Valores(base));

    // A file of one line of 100 MB (a disk image picked by mistake).
    fs::resize_file(Pon(""), 100u << 20);  // sparse: no disk is written
    try {
        x.CargaConfiguracion(Ruta());
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Numero(), 13);
    }
    EXPECT_EQ(Valores(x), Valores(base));
}

TEST_F(ArchivoConfiguracion, GuardarEnCarpetaInexistenteNoCreaNada) {
    try {
        Configuracion().GuardaConfiguracion(Ruta("falta/c.cfg"));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        // 76 is the path-not-found error; saving does not create the missing folder.
        EXPECT_EQ(e.Numero(), 76);
    }
    EXPECT_FALSE(fs::exists(dir_ / "falta"));
    // Saving over an existing file replaces it whole.
    Pon(std::string(500, 'x'));
    // The old file is longer than the new one, so any leftover bytes would make the size differ
    // from 224.
    Configuracion().GuardaConfiguracion(Ruta());
    EXPECT_EQ(Contenido().size(), 224u);
}

}  // namespace
}  // namespace vl
