// The tables against one another: the same ids, and in every translation the
// markers the hub and the dialogs act on, as the English text has them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables.h"

namespace {

// The test framework builds a new fixture for each test, so the three tables are read afresh every
// time. That matters because the tests look texts up with operator[], which adds an empty text for
// a missing id; no such addition reaches another test.
class StringTables : public ::testing::Test {
protected:
    LanguageTable english = ReadTable("english.txt");
    LanguageTable french = ReadTable("french.txt");
    LanguageTable german = ReadTable("german.txt");
};

// The printf conversion specifications of a text, in order ("%%" is none).
std::vector<std::u16string> Conversions(const std::u16string& text) {
    // In "%5.1f%% of %-3ld" the scan goes from the first "%" over "5.1" to "f" and stores "%5.1f",
    // steps over "%%" as a pair, then stores "%-3ld". The space is among the skipped flags, so a
    // lone "%" before a word also counts: "5% of" yields "% o".
    std::vector<std::u16string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') continue;
        if (i + 1 < text.size() && text[i + 1] == u'%') {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && std::u16string_view(u"-+ #0123456789.*hlLI").find(text[end]) != std::u16string_view::npos) ++end;
        // The end stands on the conversion letter, hence the one added to the length. For a "%"
        // that closes the text the end is already past it, and substr cuts the piece to what is
        // there.
        found.push_back(text.substr(i, end + 1 - i));
        i = end;
    }
    return found;
}

// Counts occurrences that don't overlap, as the search resumes behind each match. The text sought
// must not be empty: the search would then stay at one place and never end.
size_t Count(const std::u16string& text, const std::u16string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

// Accelerator marks: single "&"s once the literal "&&"s are taken out.
size_t Accelerators(std::u16string text) {
    // The text is a copy, so it can be cut. Pairs go from the left: "&&&" loses two characters and
    // leaves one mark, "&&&&" leaves none.
    for (size_t at = text.find(u"&&"); at != std::u16string::npos; at = text.find(u"&&")) text.erase(at, 2);
    return Count(text, u"&");
}

TEST_F(StringTables, EachTableHasItsLanguageAndTheIdsOfTheEnglishOne) {
    // ReadTable gives -1 as the language when the parser reported problems, so these three lines
    // also prove that each source was parsed without any.
    EXPECT_EQ(english.language, 1033);
    EXPECT_EQ(french.language, 0);
    EXPECT_EQ(german.language, 1031);
    EXPECT_EQ(english.texts.size(), 621u);
    EXPECT_EQ(german.texts.size(), 621u);
    EXPECT_EQ(french.texts.size(), 620u);
    EXPECT_EQ(french.texts.count(642), 0u);
    // Equal sizes alone would not show equal ids, so the ids are compared one by one, here from
    // English to the translations and below the other way round. Id 642 is the one French text
    // that is absent.
    for (const auto& [id, text] : english.texts) {
        EXPECT_EQ(german.texts.count(id), 1u) << "German lacks " << id;
        if (id != 642) {
            EXPECT_EQ(french.texts.count(id), 1u) << "French lacks " << id;
        }
    }
    for (const LanguageTable* table : {&french, &german}) {
        for (const auto& [id, text] : table->texts) EXPECT_EQ(english.texts.count(id), 1u) << table->file << " " << id;
        // The command names: 189 consecutive texts, one per assignment word.
        for (uint16_t id = 1001; id <= 1189; ++id) EXPECT_EQ(table->texts.count(id), 1u) << table->file << " " << id;
    }
}

TEST_F(StringTables, TranslationsKeepTheEnglishConversionsAcceleratorsAndLineBreaks) {
    // Conversions is tried on known texts first. If it found nothing at all, the comparisons below
    // would compare empty lists and pass.
    EXPECT_EQ(Conversions(english.texts[232]), std::vector<std::u16string>{u"%d"});
    EXPECT_EQ(Conversions(u"%5.1f%% of %-3ld"), (std::vector<std::u16string>{u"%5.1f", u"%-3ld"}));
    for (const LanguageTable* table : {&french, &german}) {
        for (const auto& [id, text] : table->texts) {
            // An id unknown to the English table would get an empty text here; the test of the ids
            // is the one that reports it.
            const std::u16string& original = english.texts[id];
            // The lists are compared in order, since printf takes its arguments by position: two
            // swapped conversions fail even though their number is right.
            EXPECT_EQ(Conversions(text), Conversions(original)) << table->file << " " << id;
            // Only the number of marks must agree, not the letter. Text 417 has its mark before
            // the W in French and English and before the G in German, one in each.
            EXPECT_EQ(Accelerators(text), Accelerators(original)) << table->file << " " << id;
            // Accelerators takes the pairs out before it counts, so a lost literal "&&" would go
            // unnoticed without a count of its own.
            EXPECT_EQ(Count(text, u"&&"), Count(original, u"&&")) << table->file << " " << id;
            EXPECT_EQ(Count(text, u"\n"), Count(original, u"\n")) << table->file << " " << id;
        }
    }
}

TEST_F(StringTables, TheHubsOwnRowsStandAsTheHubShowsThem) {
    const struct {
        uint16_t id;
        const char16_t* french;  // nullptr: no such text
        const char16_t* german;
        const char16_t* english;
    } rows[] = {
        {10, u"&Corvane", u"&Corvane", u"&Corvane"},
        {102, u"CORVANE : CONTROLES - AFFECTATIONS", u"CORVANE : BEFEHLE - ZUORDNUNGEN",
         u"CORVANE : CONTROLS - ASSIGNMENTS"},
        {209, u"     Release 1.2.1", u"     Release 1.2.0", u"     Release 1.2.1"},
        {232, u"Tourner \u00e0 gauche (%d\u00b0)", u"Links drehen (%d\u00b0)", u"Turn to the left (%d\u00b0)"},
        {234, u"Tourner \u00e0 droite (%d\u00b0)", u"Rechts drehen (%d\u00b0)", u"Turn to the right (%d\u00b0)"},
        {417, u"Annonce des altitudes G&WPS", u"&GPWS H\u00f6henansagen", u"GP&WS altitude callouts"},
        {642, nullptr, u"Anpassen", u"Customize"},
        {1001, u"Barre de d\u00e9connection", u"AutoPilot Disconnect Bar (cycle)", u"AutoPilot Disconnect Bar (cycle)"},
        {1022, u"Maintien r\u00e9gime moteur (N1)", u"N1 mode", u"N1 mode"},
        {1405, u"Pr\u00eat pour le pushback, monsieur ?", u"Erlaubnis f\u00fcr den Pushback ?", u"Cleared to push, sir ?"},
        {321, u"Messages \"&Nouvelle panne\"", u"Meldungen \"&Neuer Ausfall\"", u"\"&New Failure\" Alert Boxes"},
        {80, u"\n\nN'ouvrez pas les portes lorsque la cabine est pressuris\u00e9e !",
         u"\n\n\u00d6ffnen Sie die T\u00fcren nicht, solange die Kabine unter Druck steht !",
         u"\n\nDon't open the doors when the cabin in pressurized !"},
    };
    for (const auto& row : rows) {
        // The absence is checked with count, because operator[] would create the very entry that
        // must not exist.
        if (row.french == nullptr) {
            EXPECT_EQ(french.texts.count(row.id), 0u) << row.id;
        } else {
            EXPECT_EQ(french.texts[row.id], row.french) << row.id;
        }
        // A missing id reads as an empty text here and so fails against the row.
        EXPECT_EQ(german.texts[row.id], row.german) << row.id;
        EXPECT_EQ(english.texts[row.id], row.english) << row.id;
    }
}

}  // namespace
