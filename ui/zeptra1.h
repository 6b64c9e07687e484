#pragma once
// Names in the form style: T a class (TFrmZep), Frm the one instance of a
// form (FrmZep), Edt an edit field (EdtL), E an exception class
// (EWriteError), w a field of a word-sized value, 16 bits originally (wXpos),
// 1 the first of its kind on a form (Image1, Timer1, Button1).
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/formats/SettingsList.h"
#include "core/recorder/RecorderState.h"
#include "core/recorder/RecorderWindow.h"

class QAction;
class QActionGroup;
class QMenu;
class QTimer;

namespace zeptra::ui {

class CanvasWidget;
class KeyTracker;
class SdlJoystick;
class WrappingMenuBar;
class ShortcutFilter;

// The main window: canvas, menus, timer; forwards input to the recording core
// and provides the core's outward operations.
class TFrmZep : public QMainWindow, public zeptra::RecorderWindow {
    Q_OBJECT
public:
    // Runs the whole construction: components, settings path and list,
    // joystick detection, initial values, the settings file, the canvas.
    // The window is still hidden afterwards. canvasByteBudget, when above 0,
    // replaces the canvas's memory budget from the start (see CanvasWidget).
    // background, unless null, is the picture every empty canvas shows
    // (canvas pixels from zeptra::ui::ReadBackgroundPicture).
    explicit TFrmZep(QWidget* parent = nullptr, std::int64_t canvasByteBudget = 0, QImage background = QImage());
    ~TFrmZep() override;

    // Outward operations of the core.
    void StampDot(std::int32_t x, std::int32_t y) override;
    void ShowTitle(const std::string& text) override;
    // The close path, exactly as Exit: throws when the settings file
    // cannot be written (the window then stays open).
    void RequestClose() override;

    // Builds a fresh canvas for the current settings and clears the recording.
    // Throws zeptra::EOutOfResources when the canvas cannot be created.
    void ResetCanvas();

    // The first showing: centred on the primary screen, frame included.
    void ShowCentred();

    // Menu commands (also reached through their shortcuts).
    void Start1Click();
    void SaveClick();
    void Option1Click();  // in zeptra1_dialog_commands.cpp
    void Size1Click();    // in zeptra1_dialog_commands.cpp
    void Exit1Click();
    // Serves all three mode items: the item's Tag is the mode it selects.
    void Mouse1Click(QAction* item);
    void Timer1Timer();

    // Pointer input on the canvas, in canvas pixels.
    void Image1MouseDown(Qt::MouseButton button, Qt::MouseButtons held, QPoint position);
    void Image1MouseMove(Qt::MouseButtons held, QPoint position);

    // Components, under the form's names. The form was designed at a client
    // area of 155 x 58 with a 105 x 105 canvas; ResetCanvas replaces both
    // sizes during construction.
    CanvasWidget* Image1 = nullptr;  // the canvas
    // Image2, the form's hidden sprite control, is the core's DotSprite.
    WrappingMenuBar* MainMenu1 = nullptr;  // the menus, in as many rows as the width needs
    QMenu* File1 = nullptr;                // "File"
    QAction* Start1 = nullptr;             // Reset, F1
    QAction* Save = nullptr;               // Save, F2
    QAction* N1 = nullptr;                 // the separator above Exit
    QAction* Exit1 = nullptr;              // Exit
    QMenu* Mode1 = nullptr;                // "Mode"
    QAction* Mouse1 = nullptr;             // Mouse, Ctrl+1
    QAction* Key1 = nullptr;               // Key(inertia), Ctrl+2
    QTimer* Timer1 = nullptr;              // the 32 ms motion tick
    QAction* Option1 = nullptr;            // Option, F3
    QAction* Size1 = nullptr;              // Canvas Size, F4
    QAction* KeyFixed = nullptr;           // Key(fixed), Ctrl+3
    QActionGroup* ModeGroup = nullptr;     // the three mode items' radio group

    // SaveDialog1: asks for the point file's name, starting from the given
    // path; an empty result means cancelled. Runs the real save dialog
    // unless replaced (tests drive the Save command through it).
    std::function<QString(QWidget* parent, const QString& initialPath)> SaveDialog1;
    // The path confirmed in the last save dialog of this run.
    QString LastSavePath;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildComponents();
    QAction* AddCommand(QMenu* menu, const QString& caption, const QKeySequence& shortcut, void (TFrmZep::*command)());
    QAction* AddModeItem(const QString& caption, const QKeySequence& shortcut, int tag);
    void LoadSettings();
    void SaveSettings();
    void FormClose();
    void ResizeClientArea(int width, int height);

    zeptra::SettingsList SettingsList;
    std::unique_ptr<KeyTracker> Keys;
    std::unique_ptr<SdlJoystick> Joystick1;
    ShortcutFilter* Shortcuts = nullptr;
    QWidget* ClientArea = nullptr;
};

// The one main window, set as soon as its construction starts.
extern TFrmZep* FrmZep;
// The recorder's state, shared by all handlers of the main window.
extern zeptra::RecorderState Recorder;
// Full path of the settings file, set by the main window's construction.
extern std::string SettingsPath;

// The real save dialog: one filter "*.zep", default suffix "zep", no
// question when the file exists, application modal.
QString RunSaveDialog(QWidget* parent, const QString& initialPath);

}  // namespace zeptra::ui
