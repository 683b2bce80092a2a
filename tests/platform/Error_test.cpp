/*
 * Pins which Spanish description belongs to which error number, and how number and description
 * combine into the text that the exception also gives through what(). The second test sends errors
 * to a scripted message box, which records each box instead of opening it.
 */
#include "platform/Error.h"

#include <gtest/gtest.h>

#include "support/Dobles.h"

namespace vl {
namespace {

TEST(Error, CatalogoYTexto) {
    struct Caso {
        int numero;
        const char* descripcion;
    };
    const Caso casos[] = {
        {5, "Llamada a procedimiento o argumento no válido"},
        {6, "Desbordamiento"},
        {9, "Subíndice fuera del intervalo"},
        {13, "No coinciden los tipos"},
        {53, "No se ha encontrado el archivo"},
        {381, "Índice de la matriz de propiedades no válido"},
        {457, "Esta clave ya está asociada con un elemento de esta colección"},
        {31000, "Error definido por la aplicación o el objeto"},
    };
    for (const auto& c : casos) {
        Error e(c.numero);
        EXPECT_EQ(e.Descripcion(), c.descripcion);
        EXPECT_EQ(e.Texto(), std::to_string(c.numero) + " " + c.descripcion);
        EXPECT_STREQ(e.what(), e.Texto().c_str());
    }
    // A description given by the caller replaces the one from the catalogue, but the number still
    // leads.
    EXPECT_EQ(Error(381, "propia").Texto(), "381 propia");
}

TEST(Error, InformeGenericoYSuFormaInversa) {
    prueba::MensajesGuion m;
    m.MuestraError(Error(6));
    // The inverse form puts the description first and the number last, and it passes the icon
    // through.
    m.MuestraErrorInverso(Error(53), Icono::Critico);
    const std::vector<prueba::MensajeMostrado> esperado = {
        {"6 Desbordamiento", Icono::Ninguno, Botones::Aceptar},
        {"No se ha encontrado el archivo 53", Icono::Critico, Botones::Aceptar},
    };
    EXPECT_EQ(m.mostrados, esperado);
}

}  // namespace
}  // namespace vl
