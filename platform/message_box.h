// An error message box owned by no window: SDL's simple message box when a
// display can be opened, else the text on standard error.
#pragma once

#include <functional>
#include <string>

// Caption and text in code page 1251.
void ShowErrorBox(const std::string& caption, const std::string& text);

// Tests catch the boxes instead of showing them; an empty function restores
// the real box.
void SetErrorBoxSink(std::function<void(const std::string& caption, const std::string& text)> sink);
