#pragma once
// A list box that shows whole rows only, as the list boxes the windows were laid out with: the
// control keeps the size its window gives it, and the part of a last row that would not fit is
// left blank instead of drawn cut. Scrolling goes a row at a time, so the rows in sight are
// always whole, whatever the height and whether or not a scroll bar takes a part of it.
#include <QListWidget>

namespace vl {

class ListaFilasEnteras : public QListWidget {
  public:
    explicit ListaFilasEnteras(QWidget* parent = nullptr);

  protected:
    // Called whenever the rows or the room for them change: the rows in sight are fitted to
    // the room before the scroll bars are worked out from them.
    void updateGeometries() override;

  private:
    // The height of a row as the list lays its items out; 0 while it has none.
    int AltoFila() const;
};

}  // namespace vl
