#pragma once
// What the application object needs from Qt: the busy cursor, the message box for an
// exception that escaped a handler, the repaint between the waits of a blocking request, and
// Qt's own texts in French.
namespace orvane {

// Connects Application() to Qt and maps the layout's font names to this system's fonts; call
// once the QApplication exists.
void InstallApplicationHooks();

// Loads Qt's French translations (Debian's qt6-translations-l10n), so that Qt's standard
// buttons, dialogs and context menus speak French; their absence is logged.
void InstallFrenchTranslations();

// Handles the window's pending events except user input (keys, mouse): the window repaints
// while a request blocks, but no click starts a second one.
void ProcessPendingMessages();

} // namespace orvane
