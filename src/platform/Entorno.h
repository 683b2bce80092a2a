#pragma once
// The rest of the desktop a model may need: yielding to the event loop, the mouse pointer,
// and the screen size (twips, 15 per pixel at 96 dpi).
namespace vl {

class Entorno {
  public:
    virtual ~Entorno() = default;
    // Lets the event loop run what is pending (repaints, clicks, nested runs), then returns.
    virtual void Cede() = 0;
    virtual void PunteroOcupado() = 0;
    virtual void PunteroNormal() = 0;
    // Whether the busy pointer shows now. An environment that shows no pointer is never busy.
    virtual bool PunteroEsOcupado() const { return false; }
    virtual int AnchoPantallaTwips() const = 0;
    virtual int AltoPantallaTwips() const = 0;
};

constexpr int TwipsPorPixel = 15;
inline int TwipsAPixeles(int twips) { return (twips + TwipsPorPixel / 2) / TwipsPorPixel; }
inline int PixelesATwips(int px) { return px * TwipsPorPixel; }

}  // namespace vl
