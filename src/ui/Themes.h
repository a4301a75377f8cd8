#pragma once

class QApplication;

// The window themes, one per entry of ThemeList(): palettes and style sheets of our own over
// the Fusion style.

constexpr int DefaultTheme = 4;

// The theme an index stands for: indexes outside the list give the default theme.
int ThemeOrDefault(int index);
// Gives the whole application the theme's style, palette and style sheet.
void ApplyTheme(QApplication& application, int index);
// The flat light look without gradients or rounded corners ("Metro").
bool IsFlatTheme(int index);
// The start button shows the "seven" picture from "Windows Seven" on, the classic one before.
bool UsesSevenStartButton(int index);
