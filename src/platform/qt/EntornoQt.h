#pragma once
// Event pump, busy pointer and screen size through Qt.
#include "platform/Entorno.h"

namespace vl {

class EntornoQt : public Entorno {
  public:
    ~EntornoQt() override;
    void Cede() override;
    void PunteroOcupado() override;
    void PunteroNormal() override;
    bool PunteroEsOcupado() const override { return ocupado_; }
    int AnchoPantallaTwips() const override;
    int AltoPantallaTwips() const override;

  private:
    bool ocupado_ = false;  // the pointer is a state, not a stack: one Normal ends any Ocupado
};

}  // namespace vl
