#pragma once
// The generator of a level's random replacement as a value: a copy of the level gets a
// generator of its own in the same state, so it draws exactly what the original would draw.
#include <memory>
#include <utility>

#include "levels/Politicas.h"
#include "platform/Aleatorio.h"

namespace vl {

class AzarNivel {
  public:
    AzarNivel() = default;
    AzarNivel(const AzarNivel& o) : a_(o.a_ ? o.a_->Clonar() : nullptr) {}
    AzarNivel& operator=(const AzarNivel& o) {
        if (this != &o) a_ = o.a_ ? o.a_->Clonar() : nullptr;
        return *this;
    }
    AzarNivel(AzarNivel&&) noexcept = default;
    AzarNivel& operator=(AzarNivel&&) noexcept = default;
    AzarNivel& operator=(std::unique_ptr<Aleatorio> a) {
        a_ = std::move(a);
        return *this;
    }

    // When the level is configured: random replacement draws from the generator it was given,
    // or from a new one of the application's source.
    void Prepara(Reemplazo sustitucion) {
        if (sustitucion == Reemplazo::Aleatorio && !a_) a_ = NuevoAleatorio();
    }

    Aleatorio* operator->() const { return a_.get(); }

  private:
    std::unique_ptr<Aleatorio> a_;
};

}  // namespace vl
