// The bare Qt program that the start-up benchmark times beside the host: a main window of the host's size with
// Chinese captions like the host's welcome page (a title bar, a toolbar of five buttons, a central widget with
// two captions), shown, and reported idle the way the host reports it. Qt alone: no library of the project.
#include "IdleReport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QString::fromStdWString(L"族编辑器"));
    window.resize(1280, 800);

    auto* titleBar = new QWidget(&window);
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->addWidget(new QLabel(QString::fromStdWString(L"族编辑器"), titleBar));
    titleLayout->addStretch(1);
    window.setMenuWidget(titleBar);

    auto* toolbar = new QToolBar(&window);
    for (const wchar_t* caption : {L"界面风格设置", L"示例编辑", L"完成", L"取消", L"修改"}) {
        auto* button = new QToolButton(toolbar);
        button->setText(QString::fromStdWString(caption));
        toolbar->addWidget(button);
    }
    window.addToolBar(toolbar);

    auto* central = new QWidget(&window);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->addWidget(new QLabel(QString::fromStdWString(L"新建文档"), central));
    centralLayout->addWidget(new QLabel(QString::fromStdWString(L"打开本地的项目文件"), central));
    centralLayout->addStretch(1);
    window.setCentralWidget(central);

    new host::IdleReport(&window);
    window.show();
    return QApplication::exec();
}
