/*
 * Wraps the form pallet's toolbar, laid out vertically, in a plain Qt widget; with a null pallet
 * the QtToolbar is built on a null toolbar.
 */
#include "QtKestFormPallet.h"

#include "../KestFormPallet.h"

#include <kest/QtToolbar.h>
#include <kest/Toolbar.h>

#include <QVBoxLayout>

namespace kest {

QtKestFormPallet::QtKestFormPallet(KestFormPallet* formPallet)
    : QWidget(nullptr, Qt::WindowFlags()), m_formPallet(formPallet),
      m_toolbar(new QtToolbar(formPallet ? formPallet->toolBar() : nullptr, Direction::Vertical, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_toolbar, 0, Qt::Alignment());
}

} // namespace kest
