#pragma once
// A UI view: a real widget with a native window, so that its window id finds it again.
#include <olta/sandbox/Control.h>

#include <QWidget>

#include <memory>

namespace olta::sandbox {

class UiView : public QWidget, public IUiView {
    Q_OBJECT
public:
    // A view without a parent is a hidden top-level window.
    UiView(int id, UiDocument* uiDocument, IModelView* modelView, std::wstring tag, bool withCanvas, QWidget* parent);
    ~UiView() override;

    int GetId() const override { return m_id; }
    std::wstring GetName() const override { return m_name; }
    std::wstring GetTag() const override { return m_tag; }
    IUiDocument* GetUiDocument() const override;
    IModelView* GetModelView() const override { return m_modelView; }
    std::uint64_t GetWindowId() const override { return static_cast<std::uint64_t>(winId()); }
    ICanvas* GetCanvas() const override { return m_canvas.get(); }
    void ApplyActionText(const std::wstring& text) override;
    std::vector<const IGraphicsElementShape*> GetVisibleGreps() const override { return m_greps; }
    int GetWindowWidth() const override { return width(); }
    int GetWindowHeight() const override { return height(); }
    void SetWindowWidth(int width) override { resize(width, height()); }
    void SetWindowHeight(int height) override { resize(width(), height); }
    // The view's window: its own, or the one it is embedded in.
    bool IsMaximized() const override { return window()->isMaximized(); }
    bool SetModifyActionCommand(const std::wstring& commandId) override;

    UiDocument* uiDocument() const { return m_uiDocument; }
    Canvas* canvas() const { return m_canvas.get(); }
    const std::wstring& actionText() const { return m_actionText; }
    const std::wstring& modifyActionCommand() const { return m_modifyActionCommand; }
    void setVisibleGreps(std::vector<const IGraphicsElementShape*> greps) { m_greps = std::move(greps); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_id;
    UiDocument* m_uiDocument;
    IModelView* m_modelView;
    std::wstring m_name;  // the model view's name when the view was made
    std::wstring m_tag;
    std::unique_ptr<Canvas> m_canvas;
    std::wstring m_actionText;
    std::wstring m_modifyActionCommand;
    std::vector<const IGraphicsElementShape*> m_greps;
};

namespace detail {
// The manager forgets a view whose widget is destroyed by someone else (its parent, say).
void forgetDestroyedView(UiView* view);
} // namespace detail

} // namespace olta::sandbox
