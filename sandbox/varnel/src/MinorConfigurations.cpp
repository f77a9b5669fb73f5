// The further title-bar and toolbar files that add-ins hand to the work bench.
#include <kest/WorkBench.h>

#include <kest/BottomToolbar.h>
#include <kest/MainToolbar.h>
#include <olta/DebugMessageMgr.h>

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>

namespace kest {

namespace {

void warn(const std::wstring& message)
{
    olta::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, "kest::WorkBench::initialize", message, L"Varnel",
                                         L"2026-12-27");
}

std::wstring attribute(const QXmlStreamReader& reader, const char* name)
{
    return reader.attributes().value(QLatin1String(name)).toString().toStdWString();
}

void readTitleBar(QXmlStreamReader& reader, MainTitleBar* titleBar)
{
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("WorkspaceTab")) {
            const std::wstring name = attribute(reader, "name");
            if (titleBar && !name.empty()) {
                const std::vector<std::wstring> known = titleBar->workspaceTabNames();
                if (std::find(known.begin(), known.end(), name) == known.end())
                    titleBar->addWorkspaceTab(name);
            }
        }
        reader.skipCurrentElement();
    }
}

void readBottomBar(QXmlStreamReader& reader, BottomToolbar* bottom, const std::wstring& file)
{
    while (reader.readNextStartElement()) {
        const std::wstring id = attribute(reader, "id");
        if (reader.name() == QLatin1String("Tool") && bottom && !bottom->addDropdownMenuTool(id))
            warn(L"No drop-down tool " + id + L" to place from " + file);
        reader.skipCurrentElement();
    }
}

void readToolbar(QXmlStreamReader& reader, MainToolbar* toolbar, BottomToolbar* bottom, const std::wstring& file)
{
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("BottomBar")) {
            readBottomBar(reader, bottom, file);
            continue;
        }
        if (reader.name() != QLatin1String("Workspace")) {
            reader.skipCurrentElement();
            continue;
        }
        const std::wstring workspace = attribute(reader, "name");
        while (reader.readNextStartElement()) {
            const std::wstring id = attribute(reader, "id");
            if (reader.name() == QLatin1String("Tool") && toolbar && !toolbar->addToolButton(id, workspace))
                warn(L"No button tool " + id + L" to place from " + file);
            reader.skipCurrentElement();
        }
    }
}

} // namespace

void WorkBench::applyMinorConfigurations()
{
    for (const std::wstring& path : m_minorFiles) {
        if (std::find(m_appliedMinorFiles.begin(), m_appliedMinorFiles.end(), path) != m_appliedMinorFiles.end())
            continue;
        m_appliedMinorFiles.push_back(path);
        QFile file(QString::fromStdWString(path));
        if (!file.open(QIODevice::ReadOnly)) {
            warn(L"Cannot read the configuration file " + path);
            continue;
        }
        QXmlStreamReader reader(&file);
        if (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("MainTitleBar"))
                readTitleBar(reader, m_titleBar.get());
            else if (reader.name() == QLatin1String("MainToolBar"))
                readToolbar(reader, m_mainToolbar.get(), m_bottomToolbar.get(), path);
            else
                warn(L"The configuration file " + path + L" is neither a title bar nor a toolbar");
        }
        if (reader.hasError())
            warn(L"The configuration file " + path + L" is broken: " + reader.errorString().toStdWString());
    }
}

} // namespace kest
