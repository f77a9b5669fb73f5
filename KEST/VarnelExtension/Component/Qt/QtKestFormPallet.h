#pragma once
#include <QWidget>

namespace kest {

class KestFormPallet;
class QtToolbar;

// The content of a form pallet: its rows, shown top to bottom.
class QtKestFormPallet : public QWidget {
public:
    explicit QtKestFormPallet(KestFormPallet* formPallet);

private:
    [[maybe_unused]] KestFormPallet* m_formPallet;  // whose rows it shows; not owned
    QtToolbar* m_toolbar;  // a Qt child: it goes with this widget
};

} // namespace kest
