#pragma once
#include <QMainWindow>
#include <cstdint>
#include <string>

#include "RecorderState.h"
#include "RecorderWindow.h"
#include "SettingsList.h"

// The main window: canvas, menus, timer; forwards input to the recording core
// and provides the core's outward operations.
class TFrmZep : public QMainWindow, public zeptra::RecorderWindow {
    Q_OBJECT
public:
    explicit TFrmZep(QWidget* parent = nullptr);
    ~TFrmZep() override;

    // Outward operations of the core.
    void StampDot(std::int32_t x, std::int32_t y) override;
    void ShowTitle(const std::string& text) override;
    void RequestClose() override;

    // Builds a fresh canvas for the current settings and clears the recording.
    // Throws zeptra::EOutOfResources when the canvas cannot be created.
    void ResetCanvas();

    // Menu commands (also reached through their shortcuts).
    void Start1Click();
    void SaveClick();
    void Option1Click();  // defined in zeptra1_settings.cpp
    void Size1Click();    // defined in zeptra1_settings.cpp
    void Exit1Click();
    void Timer1Timer();

    // (further members are added by the window's implementation)
};

// The one main window, set as soon as its construction starts.
extern TFrmZep* FrmZep;
// The recorder's state, shared by all handlers of the main window.
extern zeptra::RecorderState Recorder;
