// Every test program links this: a scripted dialog that nobody queued an answer for, or a queued
// answer that no dialog took, fails the test during which it happened, with the dialog's text.
#include <gtest/gtest.h>

#include "platform/ScriptedUi.h"

namespace {

const bool kEingerichtet = [] {
    tScriptedUi::SetPruefer([](const QString& befund) { ADD_FAILURE() << befund.toStdString(); });
    return true;
}();

} // namespace
