/** @file MessageBox.h Blocking notices to the player: a desktop message box, or standard error without a display. */
#pragma once

#include <functional>
#include <string>

namespace Brannok {

enum class MessageIcon { Information, Warning, Error };

void ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon);

// Replaces the box, for tests and unattended runs (a box on a virtual display
// would wait for a click forever). Null restores the box.
using MessageBoxHandler = std::function<void(const std::string& text, const std::string& caption, MessageIcon icon)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace Brannok
