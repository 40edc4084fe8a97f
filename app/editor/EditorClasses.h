// Plugs the editor's document and view into the application and binds their commands.
#pragma once

class CBxEditApp;

void UseEditorClasses(CBxEditApp& app);
