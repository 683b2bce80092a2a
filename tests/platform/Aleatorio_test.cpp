/*
 * Checks that equal seeds give equal series, that draws spread evenly over [0, 1), and that
 * NuevoAleatorio follows the replaceable factory, which is state shared between tests.
 */
#include "platform/Aleatorio.h"

#include <gtest/gtest.h>

#include <set>

namespace vl {
namespace {

TEST(Aleatorio, MismaSemillaMismaSerieYCopiaSigueIgual) {
    auto a = CreaAleatorio(42), b = CreaAleatorio(42), c = CreaAleatorio(43);
    bool distintos = false;
    for (int i = 0; i < 100; ++i) {
        float x = a->Siguiente();
        EXPECT_EQ(x, b->Siguiente());
        distintos |= x != c->Siguiente();
    }
    EXPECT_TRUE(distintos);
    auto copia = a->Clonar();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a->Siguiente(), copia->Siguiente());
}

TEST(Aleatorio, ValoresEnIntervaloYRepartidos) {
    auto a = CreaAleatorio(7);
    int cubos[8] = {};
    const int n = 80000;
    for (int i = 0; i < n; ++i) {
        float x = a->Siguiente();
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
        // Values in [0, 1) times 8 give bins 0 to 7, so the ASSERTs must come first to keep the
        // index in range. Each bin expects 10000, give or take 1000.
        ++cubos[static_cast<int>(x * 8)];
    }
    for (int k : cubos) EXPECT_NEAR(k, n / 8, n / 80);
}

TEST(Aleatorio, FabricaDePrueba) {
    FijaFabricaAleatorio([] { return CreaAleatorio(5); });
    auto x = NuevoAleatorio(), y = NuevoAleatorio();
    EXPECT_EQ(x->Siguiente(), y->Siguiente());
    // An empty factory brings back the application-wide source, also for tests run afterwards.
    FijaFabricaAleatorio({});
    // The application-wide source gives every new generator a stream of its own.
    std::set<float> primeros;
    for (int i = 0; i < 20; ++i) primeros.insert(NuevoAleatorio()->Siguiente());
    EXPECT_GT(primeros.size(), 15u);
}

}  // namespace
}  // namespace vl
