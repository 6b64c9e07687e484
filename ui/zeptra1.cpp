#include "ui/zeptra1.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "core/base/Errors.h"
#include "core/base/TickInterval.h"
#include "core/canvas/CanvasExtent.h"
#include "core/files/SettingsPath.h"
#include "core/formats/PointFile.h"
#include "core/formats/SettingsFile.h"
#include "core/recorder/CursorMotion.h"
#include "core/recorder/JoystickRules.h"
#include "core/recorder/PointRules.h"
#include "ui/CanvasWidget.h"
#include "ui/ErrorBox.h"
#include "ui/HandlerGuard.h"
#include "ui/WrappingMenuBar.h"
#include "ui/platform/AltF4Closes.h"
#include "ui/platform/CloseRequestFilter.h"
#include "ui/platform/DragThroughDialogs.h"
#include "ui/platform/FixedFrameHints.h"
#include "ui/platform/JapaneseFont.h"
#include "ui/platform/KeyTracker.h"
#include "ui/platform/ModalFocusReturn.h"
#include "ui/platform/MonitorChangePlacement.h"
#include "ui/platform/NameOnlyIconProvider.h"
#include "ui/platform/SdlJoystick.h"
#include "ui/platform/ShortcutFilter.h"
#include "ui/platform/WindowCentring.h"

namespace zeptra::ui {

TFrmZep* FrmZep = nullptr;
zeptra::RecorderState Recorder;
std::string SettingsPath;

QString RunSaveDialog(QWidget* parent, const QString& initialPath) {
    // Listing a folder or completing a name never reads a file in it. The
    // dialog's listing thread uses the provider until the dialog is gone.
    NameOnlyIconProvider icons;
    QFileDialog dialog(parent);
    // Qt's own dialog behaves the same on every desktop (and under Xvfb).
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("*.zep"));
    dialog.setDefaultSuffix(QStringLiteral("zep"));
    dialog.setWindowModality(Qt::ApplicationModal);
    // Not the main window's icon, which it would take from its parent.
    dialog.setWindowIcon(QIcon());
    new AltF4Closes(&dialog);
    if (!initialPath.isEmpty()) dialog.selectFile(initialPath);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

TFrmZep::TFrmZep(QWidget* parent, std::int64_t canvasByteBudget, QImage background) : QMainWindow(parent) {
    FrmZep = this;

    BuildComponents();
    Image1->SetImageByteBudget(canvasByteBudget);
    Image1->SetBackground(std::move(background));

    SettingsPath = zeptra::SettingsPathForThisUser();
    SettingsList = zeptra::SettingsList();

    Joystick1 = std::make_unique<SdlJoystick>();
    zeptra::DetectJoystick(Recorder, *Joystick1);

    Recorder.MaxSpeed = zeptra::FirstRunMaxSpeed;
    Recorder.DragInterval = zeptra::FirstRunDragInterval;
    Recorder.InputMode = zeptra::ModeMouse;

    LoadSettings();

    try {
        ResetCanvas();
    } catch (const zeptra::EOutOfResources& e) {
        // A size from the settings file that cannot be built must not stop
        // every later start: fall back to the first-run canvas, which the
        // next close writes back.
        ShowErrorBox(QString::fromStdString(e.Message()));
        Recorder.CanvasWidth = zeptra::FirstRunCanvasWidth;
        Recorder.CanvasHeight = zeptra::FirstRunCanvasHeight;
        Recorder.Border = zeptra::FirstRunBorder;
        ResetCanvas();
    }
}

TFrmZep::~TFrmZep() {
    if (FrmZep == this) FrmZep = nullptr;
}

void TFrmZep::BuildComponents() {
    setWindowTitle(QStringLiteral("zeptra"));
    // A title bar with the system menu, minimise and close; no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(JapaneseWindowFont());
    new FixedFrameHints(this, FixedFrameHints::Frame::MainWindow);
    // A close request while a dialog blocks the window takes the same path.
    new CloseRequestFilter(this, [this] { Guarded([this] { RequestClose(); }); });
    // Every modal window gives the activation back when it closes, also
    // without a window manager.
    new zeptra::ui::ModalFocusReturn(this);
    // A window whose monitor is switched off comes onto the primary one.
    new zeptra::ui::MonitorChangePlacement(this);

    ClientArea = new QWidget(this);
    // The form's colour, button face, shows where no canvas picture covers
    // the client area.
    ClientArea->setBackgroundRole(QPalette::Button);
    ClientArea->setAutoFillBackground(true);
    setCentralWidget(ClientArea);
    Image1 = new CanvasWidget(ClientArea);
    Image1->move(0, 0);
    Image1->DiscardPicture({105, 105});  // the form's design size
    connect(Image1, &CanvasWidget::MouseDown, this,
            [this](Qt::MouseButton button, Qt::MouseButtons held, QPoint position) {
                Guarded([&] { Image1MouseDown(button, held, position); });
            });
    connect(Image1, &CanvasWidget::MouseMove, this,
            [this](Qt::MouseButtons held, QPoint position) { Guarded([&] { Image1MouseMove(held, position); }); });
    new DragThroughDialogs(this, Image1);

    MainMenu1 = new WrappingMenuBar(this);
    setMenuWidget(MainMenu1);
    File1 = MainMenu1->addMenu(QStringLiteral("File"));
    Start1 = AddCommand(File1, QStringLiteral("Reset"), QKeySequence(Qt::Key_F1), &TFrmZep::Start1Click);
    Save = AddCommand(File1, QStringLiteral("Save"), QKeySequence(Qt::Key_F2), &TFrmZep::SaveClick);
    Option1 = AddCommand(File1, QStringLiteral("Option"), QKeySequence(Qt::Key_F3), &TFrmZep::Option1Click);
    Size1 = AddCommand(File1, QStringLiteral("Canvas Size"), QKeySequence(Qt::Key_F4), &TFrmZep::Size1Click);
    N1 = File1->addSeparator();
    Exit1 = AddCommand(File1, QStringLiteral("Exit"), QKeySequence(), &TFrmZep::Exit1Click);

    Mode1 = MainMenu1->addMenu(QStringLiteral("Mode"));
    ModeGroup = new QActionGroup(this);
    ModeGroup->setExclusive(true);
    Mouse1 = AddModeItem(QStringLiteral("Mouse"), QKeySequence(Qt::CTRL | Qt::Key_1), zeptra::ModeMouse);
    Key1 = AddModeItem(QStringLiteral("Key(inertia)"), QKeySequence(Qt::CTRL | Qt::Key_2), zeptra::ModeKeyInertia);
    KeyFixed = AddModeItem(QStringLiteral("Key(fixed)"), QKeySequence(Qt::CTRL | Qt::Key_3), zeptra::ModeKeyFixed);
    Mouse1->setChecked(true);
    connect(ModeGroup, &QActionGroup::triggered, this, [this](QAction* item) { Guarded([&] { Mouse1Click(item); }); });
    Shortcuts = new ShortcutFilter(this);

    SaveDialog1 = RunSaveDialog;
    Keys = std::make_unique<KeyTracker>();

    // Started now; its ticks are handled once a message loop runs, nested
    // loops (dialogs, message boxes) included.
    Timer1 = new QTimer(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(zeptra::TickMilliseconds);
    connect(Timer1, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(); }); });
    Timer1->start();

    ResizeClientArea(155, 58);  // the form's design size
}

QAction* TFrmZep::AddCommand(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                             void (TFrmZep::*command)()) {
    QAction* item = menu->addAction(caption);
    item->setShortcut(shortcut);
    connect(item, &QAction::triggered, this, [this, command] { Guarded([&] { (this->*command)(); }); });
    return item;
}

QAction* TFrmZep::AddModeItem(const QString& caption, const QKeySequence& shortcut, int tag) {
    QAction* item = Mode1->addAction(caption);
    item->setShortcut(shortcut);
    item->setCheckable(true);
    item->setData(tag);  // the item's Tag: the InputMode it selects
    ModeGroup->addAction(item);
    return item;
}

void TFrmZep::ResizeClientArea(int width, int height) {
    // The menu bar takes another row when the menus do not fit in one.
    const int menuHeight = MainMenu1->heightForWidth(width);
    // The client area below the menu bar is exactly the canvas; the
    // window's top-left corner stays where it is.
    setFixedSize(width, std::max(menuHeight, 0) + height);
}

void TFrmZep::ShowCentred() {
    create();
    CentreNowAndOnceFramed(this, [this] { CentreOnPrimaryScreen(this); });
    show();
}

void TFrmZep::StampDot(std::int32_t x, std::int32_t y) { Image1->StampDot(x, y); }

void TFrmZep::ShowTitle(const std::string& text) { setWindowTitle(QString::fromStdString(text)); }

void TFrmZep::RequestClose() {
    FormClose();
    // Ends every running loop: an open dialog returns as cancelled, then
    // the main loop stops.
    QCoreApplication::exit(0);
}

void TFrmZep::ResetCanvas() {
    // Throws for a total of 0 or below before anything is touched.
    const zeptra::CanvasExtent extent = zeptra::ExtentToBuild(Recorder);
    Image1->DiscardPicture(extent);
    // Raises when the canvas cannot make a bitmap of that size; past it
    // both sides are within the largest one a window can show.
    Image1->PaintEmpty(Recorder.Border, Recorder.CanvasWidth, Recorder.CanvasHeight);
    ResizeClientArea(static_cast<int>(extent.Width), static_cast<int>(extent.Height));
    zeptra::ClearRecording(Recorder);
    Image1->repaint();
}

void TFrmZep::Start1Click() { ResetCanvas(); }

void TFrmZep::SaveClick() {
    const QString name = SaveDialog1(this, LastSavePath);
    if (name.isEmpty()) return;
    LastSavePath = name;
    zeptra::WritePointFile(QFile::encodeName(name).toStdString(), Recorder.PointStore);
}

void TFrmZep::Exit1Click() { RequestClose(); }

void TFrmZep::Mouse1Click(QAction* item) {
    Recorder.InputMode = static_cast<zeptra::InputMode>(item->data().toInt());
    item->setChecked(true);
}

void TFrmZep::Timer1Timer() { zeptra::MotionTick(Recorder, *this, *Keys, *Joystick1); }

void TFrmZep::Image1MouseDown(Qt::MouseButton button, Qt::MouseButtons, QPoint position) {
    if (button != Qt::LeftButton) return;
    zeptra::PointerPress(Recorder, *this, position.x(), position.y());
}

void TFrmZep::Image1MouseMove(Qt::MouseButtons held, QPoint position) {
    if (!(held & Qt::LeftButton)) return;
    zeptra::PointerDrag(Recorder, *this, position.x(), position.y());
}

void TFrmZep::LoadSettings() {
    // One fixed box whatever failed; the cause is zeptool's to word.
    if (zeptra::LoadSettings(Recorder, SettingsList, SettingsPath)) ShowSettingsErrorBox();
}

void TFrmZep::SaveSettings() {
    zeptra::MakeSettingsFolder(SettingsPath, zeptra::ExecutablePath());
    zeptra::SaveSettings(Recorder, SettingsList, SettingsPath);
}

void TFrmZep::FormClose() { SaveSettings(); }

void TFrmZep::closeEvent(QCloseEvent* event) {
    // The window itself never closes: the close path ends the program, or
    // the window stays open when the settings cannot be written.
    event->ignore();
    Guarded([this] { RequestClose(); });
}

bool TFrmZep::event(QEvent* event) {
    // A dialog or message box of the program opening ends a drag's capture.
    if (event->type() == QEvent::WindowBlocked && Image1) Image1->EndPointerCapture();
    return QMainWindow::event(event);
}

}  // namespace zeptra::ui
