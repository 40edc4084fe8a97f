// The application on a given settings file, with scripted boxes, dialogs, file dialogs, wizards and
// menus.
#pragma once

#include "app/shell/CBxEditApp.h"
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/ScriptedDialogRunner.h"
#include "platform/framework/ScriptedFileDialogs.h"
#include "platform/framework/ScriptedMessageBox.h"
#include "platform/framework/ScriptedPopupMenu.h"
#include "platform/framework/ScriptedWizardRunner.h"

#include <memory>

// The scripted services an application was made with; the application owns them.
struct ScriptedServices {
    platform::ScriptedMessageBox* messages = nullptr;
    platform::ScriptedDialogRunner* dialogs = nullptr;
    platform::ScriptedFileDialogs* files = nullptr;
    platform::ScriptedWizardRunner* wizards = nullptr;
    platform::ScriptedPopupMenu* popups = nullptr;
};

// A new scripted service, referred to by `handle`.
template <class Service> std::unique_ptr<Service> makeScripted(Service*& handle)
{
    auto service = std::make_unique<Service>();
    handle = service.get();
    return service;
}

inline std::unique_ptr<CBxEditApp> makeScriptedApp(const QString& settingsPath, ScriptedServices* handles = nullptr)
{
    ScriptedServices made;
    CBxEditApp::Services services;
    services.settings = std::make_unique<platform::QtSettingsStore>(settingsPath);
    services.messages = makeScripted(made.messages);
    services.dialogs = makeScripted(made.dialogs);
    services.fileDialogs = makeScripted(made.files);
    services.wizards = makeScripted(made.wizards);
    services.popups = makeScripted(made.popups);
    if (handles)
        *handles = made;
    return std::make_unique<CBxEditApp>(std::move(services));
}
