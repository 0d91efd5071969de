// The speech normalisers and the speaking procedures of signals and admin messages.
#include <QtTest>

#include "TestPlatform.h"
#include "services/SpeechVoice.h"
#include "speech/SignalSpeech.h"

// Checks the two text normalisers of SignalSpeech against expected strings, row by row, and the
// procedures that speak their output. The Voice helper builds a SpeechVoice whose factory either
// returns a RecordingVoice, kept in rec, or null for no engine, and it calls Init_Speech at once.
// spoken() then lists the texts that were queued asynchronously. The current-signal and
// listed-signal normalisers follow different rules, as their rows show. Speak_AB and Speak_EB read
// a 146-entry list by index.
class TstSignalSpeech : public QObject {
    Q_OBJECT

    // The program's voice module over a recording engine, or over none.
    struct Voice {
        // Set by the factory when it builds the engine; it stays null with no engine, so spoken()
        // returns an empty list.
        RecordingVoice* rec = nullptr;
        SpeechVoice speech;
        explicit Voice(bool available)
            : speech([this, available]() -> std::unique_ptr<VoiceEngine> {
                  if (!available) return nullptr;
                  auto v = std::make_unique<RecordingVoice>();
                  rec = v.get();
                  return v;
              }) {
            // Started here, so each test gets a voice already initialised, or one known to be
            // missing.
            speech.Init_Speech();
        }
        QStringList spoken() const { return rec ? rec->spoken() : QStringList(); }
    };

private slots:
    // Rows for DTS_Check_CB_Text. Outer spaces are trimmed, "frx" is dropped and upper-case codes
    // become names in brackets, e.g. "  frxEURUSD  " gives "(Euro)(U,S,D)". Lower case, digits and
    // line breaks pass through unchanged.
    void currentSignal_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("frx and two codes") << "  frxEURUSD  "
                                           << "(Euro)(U,S,D)";
        QTest::newRow("pound and yen") << "GBPJPY"
                                       << "(Great British Pound)(Japanese Yen)";
        QTest::newRow("all codes")
            << "USDCHF CADAUD NZD"
            << "(U,S,D)(Swiss Franc) (Canadian Dollor)(Australian Dollor) (Newzealand Dollor)";
        QTest::newRow("lower case stays") << "usd eur frX"
                                          << "usd eur frX";
        QTest::newRow("no number rules") << "EUR 01 14h00"
                                         << "(Euro) 01 14h00";
        QTest::newRow("line break kept") << "frxEURUSD Up__\r\n 14h30GMT"
                                         << "(Euro)(U,S,D) Up__\r\n 14h30GMT";
    }
    void currentSignal() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(SignalSpeech::DTS_Check_CB_Text(in), out);
    }

    // Rows for DTS_Check_Text, whose rules differ from those of the current signal. EUR and CHF
    // stay, USD becomes "(U S)(D)", UP and DOWN get a leading comma, and times are spelt out, e.g.
    // "14h00" gives "(14)hundred" and "09h30" gives "(9)h(30)".
    void listedSignal_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("underscore, UP, h00") << "EUR_USD UP 14h00"
                                             << "EUR(U S)(D) ,UP (14)hundred";
        QTest::newRow("DOWN and minutes") << "GBPUSD DOWN 09h30"
                                          << "Great British Pound(U S)(D) ,DOWN (9)h(30)";
        // "0123" is split as "01" then "23", and the leading zero is dropped.
        QTest::newRow("01 before 23") << "0123"
                                      << "(1)(23)";
        QTest::newRow("lower case stays") << "usd eur"
                                          << "usd eur";
        QTest::newRow("frx and codes") << "frxAUDCAD *H"
                                       << ",for(x)Austrailian DollarCanadian ";
        QTest::newRow("no EUR CHF NZD rule") << "EURCHF NZD"
                                             << "EURCHF NZD";
        QTest::newRow("yen, 40 and 50") << " JPY 40 50 "
                                        << "Japanese Yen (40) (50)";
        // 40 and 50 are bracketed but 25 is not, so only some numbers have a rule.
        QTest::newRow("25 untouched") << "25"
                                      << "25";
        QTest::newRow("Up_ marker") << "EURUSD Up_ 1"
                                    << "EUR(U S)(D) Up 1";
    }
    void listedSignal() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(SignalSpeech::DTS_Check_Text(in), out);
    }

    void adminMessageSpoken() {
        Voice v(true);
        // An admin message goes through the listed-signal rules: USD becomes "(U S)(D)" and the
        // trailing space is kept.
        SignalSpeech::Speak_AdminMsg(v.speech, QStringLiteral("USD news at 10 "));
        QCOMPARE(v.spoken(), QStringList{"(U S)(D) news at 10 "});
    }

    void currentSignalSpoken() {
        Voice v(true);
        // Speak_CB trims the outer spaces but keeps the inner line break and the current-signal
        // spelling "(U,S,D)".
        SignalSpeech::Speak_CB(v.speech, QStringLiteral(" frxEURUSD Up__\r\n 14h30GMT "));
        QCOMPARE(v.spoken(), QStringList{"(Euro)(U,S,D) Up__\r\n 14h30GMT"});
    }

    // With no engine, both speaking calls queue nothing and Speech_OK stays false.
    void nothingWithoutAVoice() {
        Voice v(false);
        SignalSpeech::Speak_AdminMsg(v.speech, QStringLiteral("hello"));
        SignalSpeech::Speak_CB(v.speech, QStringLiteral("EURUSD"));
        QVERIFY(!v.speech.Speech_OK);
        QVERIFY(v.spoken().isEmpty());
    }

    // Valid indices are 0 to 145. An empty entry, -1 and 146 all give an empty string, and a
    // filled entry is trimmed and normalised.
    void listEntries() {
        std::array<QString, 146> list;
        list[0] = QStringLiteral("  GBP_USD UP ");
        list[145] = QStringLiteral("AUD");
        QCOMPARE(SignalSpeech::Speak_AB(list, 0),
                 QStringLiteral("Great British Pound(U S)(D) ,UP"));
        QCOMPARE(SignalSpeech::Speak_EB(list, 145), QStringLiteral("Austrailian Dollar"));
        QCOMPARE(SignalSpeech::Speak_AB(list, 1), QString());
        QCOMPARE(SignalSpeech::Speak_AB(list, -1), QString());
        QCOMPARE(SignalSpeech::Speak_EB(list, 146), QString());
    }
};

// Runs without widgets, since only text and the recording voice are checked.
QTEST_GUILESS_MAIN(TstSignalSpeech)
#include "tst_signal_speech.moc"
