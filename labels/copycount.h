#pragma once

#include <QString>

// The number of labels to print for one product, as typed in the list or the batch box.
namespace CopyCount {

constexpr int Maximum = 99999;
// A run of more labels than this in all asks before it starts.
constexpr qint64 AskAbove = 100000;

// A whole number 0 to Maximum, blanks around it and "," between groups of three allowed.
// False for anything else ("", "-3", "abc", "2.5", "100000").
bool parse(const QString &text, int *count);

// The message for a refused count.
QString refusal(const QString &text);

// The question before a run of total labels.
QString largeRunQuestion(qint64 total);

} // namespace CopyCount
