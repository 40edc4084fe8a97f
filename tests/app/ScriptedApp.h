// The application on a given settings file, with scripted boxes, dialogs, file dialogs and wizards.
#pragma once

#include "app/shell/CBxEditApp.h"
#include "platform/framework/QtSettingsStore.h"
#include "platform/framework/ScriptedDialogRunner.h"
#include "platform/framework/ScriptedFileDialogs.h"
#include "platform/framework/ScriptedMessageBox.h"
#include "platform/framework/ScriptedWizardRunner.h"

#include <memory>

inline std::unique_ptr<CBxEditApp> makeScriptedApp(const QString& settingsPath)
{
    CBxEditApp::Services services;
    services.settings = std::make_unique<platform::QtSettingsStore>(settingsPath);
    services.messages = std::make_unique<platform::ScriptedMessageBox>();
    services.dialogs = std::make_unique<platform::ScriptedDialogRunner>();
    services.fileDialogs = std::make_unique<platform::ScriptedFileDialogs>();
    services.wizards = std::make_unique<platform::ScriptedWizardRunner>();
    return std::make_unique<CBxEditApp>(std::move(services));
}
