#include "platform/lang/TLanguageDispatcher.h"
#include "platform/lang/TTranslation.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvu::lang {
namespace {

// Two forms' translations on one dispatcher, each writing a caption the test can read.
struct DispatcherTest : ::testing::Test {
    DispatcherTest() {
        dispatcher.SetNumOfLanguages(3);
        dispatcher.SetLangNames({"Portuguese", "Spanish", "English"});
        menu.AddProperty("Novo1.Caption", {"&Novo", "&Nuevo", "&New"},
                         [this](const std::string& text) { novoCaption = text; });
        menu.AddProperty("Sair1.Caption", {"&Sair", "", "E&xit"},
                         [this](const std::string& text) { sairCaption = text; });
        menu.AddMessage("Confirma",
                        {"Deseja gravar?", "Desea gravar el registro?", "Do you save record?"});
        other.AddProperty("Exclui1.Caption", {"&Exclui", "&Borra", "&Delete"},
                          [this](const std::string& text) { excluiCaption = text; });
        menu.SetDispatcher(&dispatcher);
        other.SetDispatcher(&dispatcher);
    }

    TLanguageDispatcher dispatcher;
    TTranslation menu;
    TTranslation other;
    std::string novoCaption, sairCaption, excluiCaption;
};

TEST_F(DispatcherTest, OneAssignmentSwitchesEveryAttachedForm) {
    EXPECT_EQ(novoCaption, "&Novo");
    dispatcher.SetActiveLanguage(3);
    EXPECT_EQ(novoCaption, "&New");
    EXPECT_EQ(sairCaption, "E&xit");
    EXPECT_EQ(excluiCaption, "&Delete");
    EXPECT_EQ(menu.GetText("confirma"), "Do you save record?");
    EXPECT_EQ(dispatcher.LanguageName(3), "English");
}

TEST_F(DispatcherTest, MissingTextsAndUnknownLanguagesShowTheDesignText) {
    dispatcher.SetActiveLanguage(2);
    EXPECT_EQ(novoCaption, "&Nuevo");
    EXPECT_EQ(sairCaption, "&Sair"); // no Spanish text
    for (int language : {0, -1, 7}) {
        dispatcher.SetActiveLanguage(language);
        EXPECT_EQ(dispatcher.ActiveLanguage(), language); // taken as it comes
        EXPECT_EQ(novoCaption, "&Novo") << language;
        EXPECT_EQ(menu.GetText("Confirma"), "Deseja gravar?") << language;
    }
    EXPECT_EQ(menu.GetText("NoSuchMessage"), "");
}

TEST_F(DispatcherTest, ALateFormTakesTheCurrentLanguageAndLeavesWhenFreed) {
    dispatcher.SetActiveLanguage(3);
    std::string caption;
    auto late = std::make_unique<TTranslation>();
    late->AddProperty("Adiciona1.Caption", {"&Adiciona", "&Añade", "&Adds"},
                      [&](const std::string& text) { caption = text; });
    EXPECT_EQ(caption, "&Adiciona");
    late->SetDispatcher(&dispatcher);
    EXPECT_EQ(caption, "&Adds");
    EXPECT_EQ(dispatcher.Translations().size(), 3u);
    late.reset();
    EXPECT_EQ(dispatcher.Translations().size(), 2u);
    dispatcher.SetActiveLanguage(2); // must not reach the freed form
    EXPECT_EQ(caption, "&Adds");
}

TEST(LanguageDispatcher, FormsOutliveTheDispatcherSafely) {
    TTranslation form;
    std::string caption;
    form.AddProperty("B.Caption", {"Sim", "Sí", "Yes"},
                     [&](const std::string& text) { caption = text; });
    {
        TLanguageDispatcher dispatcher;
        dispatcher.SetNumOfLanguages(3);
        form.SetDispatcher(&dispatcher);
        dispatcher.SetActiveLanguage(2);
    }
    EXPECT_EQ(form.Dispatcher(), nullptr);
    EXPECT_EQ(caption, "Sí");
}

} // namespace
} // namespace korvu::lang
