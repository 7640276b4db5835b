// Texts of the engine that are looked up by key.
//
// Every text shown to people that has a key is fetched through
// EngineMessageText; it answers the text of the key in the English default
// table kept here, and an empty text for a key it does not know. The
// language tables take over the look-up behind this one function.
#pragma once

// The text of a message key; never null.
const wchar_t* EngineMessageText(const wchar_t* key);
