// What the burning steps ask or tell the user: message boxes by string id (or with a text of their own),
// answered by the program's dialogs or, in tests, by a script.
#pragma once

#include <cstdint>
#include <string>

enum class EBoxIcon { None, Error, Warning, Question, Information };
enum class EBoxButtons { Ok, OkCancel, RetryCancel, YesNo };
enum class EBoxAnswer { Ok, Cancel, Retry, Yes, No };

struct BurnQuestion {
    uint32_t nTextId = 0; // the string id of the text; 0 when strText is the text itself
    std::string strText;  // the text in the current language
    std::string strCaption;
    EBoxIcon eIcon = EBoxIcon::None;
    EBoxButtons eButtons = EBoxButtons::Ok;
};

class IBurnPrompter {
public:
    virtual ~IBurnPrompter() = default;
    virtual EBoxAnswer Ask(const BurnQuestion& question) = 0;
};

// The question with the text of the string id in the current language.
BurnQuestion QuestionById(uint32_t nTextId, EBoxIcon eIcon, EBoxButtons eButtons);
// Where no one answers (a terminal, a picture of a view): the answer that goes on without risk, the next
// copy onto the same drive or giving up on the disc.
EBoxAnswer UnattendedAnswer(const BurnQuestion& question);
