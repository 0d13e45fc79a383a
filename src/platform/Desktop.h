#pragma once
// The desktop services the editor asks for: opening a URL in the web browser, the beep of a
// refused key, the folder dialog and the save dialog. The Qt view installs its own implementation;
// without it the process uses XdgDesktop (no GUI). Tests install recorders. Texts are core text;
// paths are the system's bytes (see platform/Folders.h).
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

class Desktop {
public:
  virtual ~Desktop() = default;

  // Hands url to the user's default web browser; false when it could not be handed over.
  virtual bool OpenUrl(std::string_view url) = 0;

  // The exclamation sound that goes with a refused key.
  virtual void Beep() = 0;

  // The modal folder dialog: title as its prompt, initialFolder selected when not empty,
  // file-system folders only, a command for creating a folder only when allowNewFolder is set.
  // The chosen folder, whole, or none when the user cancels or the choice has no file-system
  // path.
  virtual std::optional<std::string>
  ChooseFolder(std::string_view title, std::string_view initialFolder, bool allowNewFolder) = 0;

  // The modal dialog that asks where to save a file: title as its caption, suggestedName the
  // name it offers, filter the kinds of file it lists ("Fichiers CSV (*.csv)"). The path chosen,
  // whole, or none when the user cancels; a desktop without dialogs answers none.
  virtual std::optional<std::string>
  ChooseSaveFile(std::string_view title, std::string_view suggestedName, std::string_view filter) {
    static_cast<void>(title), static_cast<void>(suggestedName), static_cast<void>(filter);
    return std::nullopt;
  }
};

// The desktop in use: the one installed last, else the process's XdgDesktop.
Desktop& CurrentDesktop();

// Makes desktop the one in use (it must outlive its installation); nullptr restores the default.
void InstallDesktop(Desktop* desktop);

} // namespace orvane
