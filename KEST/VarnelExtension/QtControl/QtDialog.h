#pragma once
#include "VarnelExtensionExport.h"

#include <QDialog>

class QPaintEvent;

namespace kest {

// A dialog of the host's. Shown without the window manager's frame it draws a one-pixel edge of the
// framework's border colour around itself, so that it still stands out from what lies beneath it.
class VARNELEXTENSION_EXPORT QtDialog : public QDialog {
    Q_OBJECT

public:
    explicit QtDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~QtDialog() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kest
