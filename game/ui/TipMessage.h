// TipMessage: the one place every screen sends a short message to: the tip screen of the scene
// (TipViewPresenter). Without a tip screen the message is dropped.
#pragma once

#include <string_view>

void ShowTip(std::string_view message);
