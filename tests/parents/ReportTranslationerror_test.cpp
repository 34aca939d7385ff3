/*
 * Drives the translation report popup over the settings panel, by taps and by keys, and checks
 * what reaches the fake web form. Each run sets the form's failure flag or the reachability state
 * before sending, then reads the outcome from the recorded posts, the trace, the toast and the
 * screen on top of the stack. The popup has to be given time to open before its field and button
 * are used.
 */
#include "engine/services/FakeWebForm.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocalizationExtention.h"
#include "shell/GameUIController.h"
#include "tests/parents/PanelRun.h"

using paneltest::PanelRun;
using Tab = Setting_Panel_New::ScreenList;

// The report goes through the feedback form: "sent" only when the form was handed over; when
// nothing was sent the parent is told why and keeps the popup and the text. The remark never
// reaches the log or the trace.
TEST(TranslationReport, SentOnlyWhenTheFormWasHandedOver) {
    // The first two flags set up the outside world; the toast id and the last flag are the
    // expected outcome, the latter covering the posts, the trace line and whether the popup
    // closes.
    struct Case {
        const char* label;
        bool online, formFails;
        const char* toastId;
        bool sent;
    };
    const Case cases[] = {
        {"sent", true, false, "txt_PostSuccess", true},
        {"nothing can send (no endpoint)", true, true, "txtReportNotSent", false},
        {"offline", false, false, "txt_ConnectionError", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh run per case starts with no posts and no traced lines, so the counts below
        // belong to this case alone.
        PanelRun m;
        m.boot();
        m.open(Tab::Settings);
        m.run(1);
        m.webForm->fail = c.formFails;
        m.tap("btn_ReportTranslation");
        m.run(0.9);
        ASSERT_EQ(m.top(), "ReportTranslationerror");
        // In the offline case the form itself is set to work, so only the missing network can keep
        // the report from being posted.
        m.reachability->state = c.online ? engine::NetworkReachability::ViaLocalAreaNetwork
                                         : engine::NetworkReachability::NotReachable;
        const std::string remark = "The word for cat is spelt wrong";
        m.at("ReportTranslationerror/Panel/InputField")
            ->getComponent<engine::InputField>()
            ->setText(remark);
        m.run(0.1);
        m.tap("ReportTranslationerror/Panel/Btn_Send");
        engine::Object* toast = GameUIController::Instance()->ToastMessage.get();
        EXPECT_TRUE(toast->activeSelf());
        // Comparing through the same text id keeps the check independent of the wording and the
        // language.
        EXPECT_EQ(toast->find("Text")->getComponent<engine::Text>()->text,
                  LocalizationExtention::GetTextFromID(c.toastId));
        EXPECT_EQ(m.webForm->posts.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(m.saw("outside: form: translation report"), c.sent);
        // The toast was up right after the tap and has to be gone 0.6 s later, by which time a
        // sent report has also uncovered the panel.
        m.run(0.6);
        EXPECT_FALSE(toast->activeSelf());
        EXPECT_EQ(m.top(), c.sent ? "Setting_Panel" : "ReportTranslationerror");
        if (!c.sent) {
            EXPECT_EQ(m.at("ReportTranslationerror/Panel/InputField")
                          ->getComponent<engine::InputField>()
                          ->text(),
                      remark);
        }
        // The log is searched for the whole remark, the trace for the single word "cat", which
        // also catches a partial quote. A traced line holding those letters for another reason,
        // such as "category", would fail here too.
        EXPECT_FALSE(m.log.contains(remark));
        for (const std::string& line : m.traced) EXPECT_EQ(line.find("cat"), std::string::npos);
    }
}

TEST(TranslationReport, ABlankRemarkCannotBeSent) {
    PanelRun m;
    m.boot();
    m.open(Tab::Settings);
    m.run(1);
    m.tap("btn_ReportTranslation");
    m.run(0.9);
    auto* field =
        m.at("ReportTranslationerror/Panel/InputField")->getComponent<engine::InputField>();
    // Three spaces rather than an empty text, so a check for length alone would let this through.
    field->setText("   ");
    m.run(0.1);
    EXPECT_FALSE(m.at("ReportTranslationerror/Panel/Btn_Send")
                     ->getComponent<engine::Button>()
                     ->interactable());
    EXPECT_TRUE(m.webForm->posts.empty());
}

// On a keyboard device the report is written and sent by keys alone: the focus starts on the
// text, Return starts typing, Down leads to Send and Return sends.
TEST(TranslationReport, IsWrittenAndSentByKeys) {
    PanelRun m;
    m.bootKeyboard();
    m.reachability->state = engine::NetworkReachability::ViaLocalAreaNetwork;
    m.open(Tab::Settings);
    m.run(1.5);
    // The popup is spawned directly, since this test is about the keys inside it and not the way
    // to it.
    ASSERT_NE(StackManager::Instance()->SpawnUIScreen("ReportTranslationerror"), nullptr);
    m.run(1);
    auto* field =
        m.at("ReportTranslationerror/Panel/InputField")->getComponent<engine::InputField>();
    engine::EventSystem* events = engine::EventSystem::current(m.e);
    ASSERT_EQ(events->currentSelectedGameObject(), field->object());
    // The field is focused but not yet being edited, so this key has to come before the typed
    // text.
    m.key(engine::KeyCode::Return);
    engine::Input::install(m.e).typeText("Cat is spelt Kat");
    m.run(0.2);
    EXPECT_EQ(field->text(), "Cat is spelt Kat");
    m.key(engine::KeyCode::DownArrow);
    EXPECT_EQ(events->currentSelectedGameObject(), m.at("ReportTranslationerror/Panel/Btn_Send"));
    m.key(engine::KeyCode::Return);
    m.run(1);
    // Exactly one post also shows that the first Return, which began the typing, did not send
    // anything.
    EXPECT_EQ(m.webForm->posts.size(), 1u);
    EXPECT_EQ(m.top(), "Setting_Panel");
}
