/*
 * Keeps the ticked boxes of each level tab and picks the tab that belongs to a level code. Marcada
 * and Marca both ask Existe first, so a box that does not exist reads as unticked and ignores
 * writes.
 */
#include "compare/EleccionCampos.h"

namespace vl {

bool CasillasNivel::Existe(int array, int item) {
    if (array < 1 || array > NumArrays || item < 0 || item >= NumItems) return false;
    return !(array == 6 && item == 5);
}

bool CasillasNivel::Marcada(int array, int item) const {
    // Arrays count from 1 and items from 0: box (7, 5) is v_[6][5].
    return Existe(array, item) && v_[array - 1][item];
}

void CasillasNivel::Marca(int array, int item, bool valor) {
    if (Existe(array, item)) v_[array - 1][item] = valor;
}

void CasillasNivel::MarcaTodas(bool valor) {
    for (int a = 1; a <= NumArrays; ++a)
        for (int i = 0; i < NumItems; ++i) Marca(a, i, valor);
}

int CasillasNivel::Cuenta() const {
    int n = 0;
    for (int a = 1; a <= NumArrays; ++a)
        for (int i = 0; i < NumItems; ++i) n += Marcada(a, i) ? 1 : 0;
    return n;
}

const CasillasNivel* EleccionCampos::DeNivel(int byteNivel) const {
    switch (byteNivel) {
        case 0:
            return &A;
        case 2:
            return &C;
        case 3:
            return &D;
        default:
            return nullptr;
    }
}

CasillasNivel* EleccionCampos::DeNivel(int byteNivel) {
    // The added const selects the other overload; without it this function would call itself
    // forever.
    return const_cast<CasillasNivel*>(static_cast<const EleccionCampos*>(this)->DeNivel(byteNivel));
}

}  // namespace vl
