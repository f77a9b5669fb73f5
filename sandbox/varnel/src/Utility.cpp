#include <kest/Utility.h>

#include "PickersState.h"
#include "SandboxState.h"
#include "ToolsState.h"

#include <kest/ToolDefinition.h>

#include <QBuffer>
#include <QByteArray>
#include <QFontDatabase>
#include <QPixmap>
#include <QString>

#include <algorithm>

namespace kest {

void Utility::refreshStatus()
{
    ++sandbox::detail::state().calls.refreshStatus;
    // A tool may be destroyed by another's refresh; each is asked only while it still exists.
    const std::vector<ToolDefinition*> tools = ToolDefinitionManager::get()->toolDefinitions();
    for (ToolDefinition* tool : tools) {
        const auto& live = ToolDefinitionManager::get()->toolDefinitions();
        if (std::find(live.begin(), live.end(), tool) != live.end())
            tool->onRefreshStatus();
    }
}

void Utility::setExecutingCommand(const std::wstring& commandId, bool executing, const olta::UniqueString* location)
{
    sandbox::detail::keep(sandbox::detail::toolsState().executingMarks,
                          sandbox::ExecutingMark{commandId, executing, location});
}

std::wstring Utility::convertPixmapToWString(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64()).toStdWString();
}

QPixmap Utility::convertWStringToPixmap(const std::wstring& image)
{
    QPixmap pixmap;
    if (!image.empty())
        pixmap.loadFromData(QByteArray::fromBase64(QString::fromStdWString(image).toLatin1()), "PNG");
    return pixmap;
}

int Utility::addApplicationCustomizeFont(const std::wstring& path)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromStdWString(path));
    sandbox::detail::pickersState().customizeFonts.push({path, id});
    return id;
}

} // namespace kest
