#include "exchange_fixture.h"

#include "exchange/vcard_exchange.h"
#include "exchange/vcard_format.h"

#include <fstream>
#include <sstream>

namespace hrln::test {
namespace {

using exchange::VCardVersion;

std::vector<data::Value> WithoutId(const data::ContactRecord& c)
{
    std::vector<data::Value> v = data::RecordValues(c);
    v.erase(v.begin() + 1);  // the import numbers contacts anew
    return v;
}

data::ContactRecord FullContact()
{
    data::ContactRecord c;
    c.clientId = 1;
    c.user = "ann";
    c.lastName = "O'Brien; Jr.";
    c.firstName = "Séan, \"the\"";
    c.addressLine1 = "1 Main St";
    c.addressLine2 = "Flat 2\\b";
    c.addressLine3 = "Dublin, D";
    c.postalCode = "D02 X285";
    c.workDayPhone = "+353 1 555 0100";
    c.homeEveningPhone = "+353 1 555 0101";
    c.fax = "+353 1 555 0102";
    c.otherPhone = "+353 87 555 0103";
    c.email = "sean@example.org";
    c.webSite = "https://example.org/~sean?a=1;b=2";
    c.contactCategory = "Friends";
    c.notes = std::string("Met at the conference; likes tea.\nSecond line with ✓ and Ümlauts, ") +
              std::string(120, 'x');
    return c;
}

class VCardTest : public ExchangeTest {
protected:
    exchange::ImportSummary importFrom(const std::string& path)
    {
        exchange::VCardImportJob job(into, path, prompter);
        run(job);
        return job.summary();
    }
};

TEST_F(VCardTest, ContactsComeBackEqualThroughBothVersions)
{
    data::ContactRecord full = FullContact();
    data::ContactRecord bare;
    bare.clientId = 2;
    bare.lastName = "Solo";
    store(from, full);
    store(from, bare);
    for (VCardVersion version : {VCardVersion::V4, VCardVersion::V3}) {
        const std::string file = dir.file(version == VCardVersion::V4 ? "v4.vcf" : "v3.vcf");
        exchange::VCardExportJob job(from, file, version, prompter);
        run(job);
        ASSERT_TRUE(job.ok());
        EXPECT_EQ(job.written(), 2);
        const std::string text = ReadFile(file);
        EXPECT_NE(text.find(version == VCardVersion::V4 ? "VERSION:4.0\r\n" : "VERSION:3.0\r\n"), std::string::npos);
        // Folded lines stay within 75 octets and split no character.
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            EXPECT_LE(line.size(), 76u) << line;  // with its CR
            EXPECT_TRUE(text::IsValidUtf8(line)) << line;
        }
        data::Database db{dir.file(version == VCardVersion::V4 ? "a.tps" : "b.tps"), data::MainLayout()};
        ASSERT_EQ(db.create(), data::kOk);
        exchange::VCardImportJob back(db, file, prompter);
        run(back);
        EXPECT_EQ(back.summary().added, 2) << exchange::SummaryText(back.summary());
        const auto got = records<data::ContactRecord>(db, data::ContactRecord::KeyClientID);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(WithoutId(got[0]), WithoutId(full));
        EXPECT_EQ(WithoutId(got[1]), WithoutId(bare));
    }
}

TEST_F(VCardTest, CardsOfOtherProgramsAreReadAsFarAsAContactHoldsThem)
{
    const std::string file = dir.file("others.vcf");
    WriteFile(file,
          "Some text before the first card\r\n"
          "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Grace Hopper\r\nN:Hopper;Grace;Brewster;Rear Admiral;\r\n"
          "item1.TEL;TYPE=WORK;TYPE=VOICE:555-0001\r\nTEL;HOME:555-0002\r\nTEL;TYPE=CELL:555-0003\r\n"
          "TEL;TYPE=PAGER:555-0004\r\nEMAIL;TYPE=INTERNET:grace@example.org\r\nEMAIL:second@example.org\r\n"
          "ADR;TYPE=WORK:;;1 Navy\r\n  Yard;Arlington;VA;22202;USA\r\nCATEGORIES:Navy,Computing\r\n"
          "NOTE:Wrote the first\\ncompiler\r\nEND:VCARD\r\n"
          "BEGIN:VCARD\nVERSION:4.0\nFN:Ada Lovelace\nTEL;VALUE=uri;TYPE=\"home,voice\":tel:+44-20-5550\nEND:VCARD\n");
    const exchange::ImportSummary summary = importFrom(file);
    EXPECT_EQ(summary.added, 2) << exchange::SummaryText(summary);
    EXPECT_TRUE(summary.rejected.empty()) << exchange::SummaryText(summary);
    // The second e-mail, the fourth phone and the second category are said.
    EXPECT_EQ(summary.notes.size(), 3u) << exchange::SummaryText(summary);
    const auto got = records<data::ContactRecord>(into, data::ContactRecord::KeyClientID);
    ASSERT_EQ(got.size(), 2u);
    const data::ContactRecord& g = got[0];
    EXPECT_EQ(g.lastName, "Hopper");
    EXPECT_EQ(g.firstName, "Grace");
    EXPECT_EQ(g.workDayPhone, "555-0001");
    EXPECT_EQ(g.homeEveningPhone, "555-0002");
    EXPECT_EQ(g.otherPhone, "555-0003");
    EXPECT_EQ(g.email, "grace@example.org");
    EXPECT_EQ(g.addressLine1, "1 Navy Yard");
    EXPECT_EQ(g.addressLine3, "Arlington, VA, USA");
    EXPECT_EQ(g.postalCode, "22202");
    EXPECT_EQ(g.contactCategory, "Navy");
    EXPECT_EQ(g.notes, "Wrote the first\ncompiler");
    EXPECT_EQ(got[1].lastName, "Lovelace");
    EXPECT_EQ(got[1].firstName, "Ada");
    EXPECT_EQ(got[1].homeEveningPhone, "+44-20-5550");
    // The contact category the list did not know is added, as the form adds it.
    data::Table<data::ContactCategoryRecord> categories(into);
    categories.rec.contactCategory = "Navy";
    EXPECT_EQ(categories.get(data::ContactCategoryRecord::KeyContactCategories), data::kOk);
}

// The shapes phones and mail programs write: each card goes in with what a
// contact holds, and the summary names what it did not keep.
TEST_F(VCardTest, APhonesCardWithAPhotoAndACompanysCardGoIn)
{
    const std::string file = dir.file("phone.vcf");
    WriteFile(file,
          "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Phone maker//Phone OS 17.0//EN\r\n"
          "N:Appleseed;John;;;\r\nFN:John Appleseed\r\nORG:Example Inc.;\r\nTITLE:Engineer\r\n"
          "item1.EMAIL;type=INTERNET;type=pref:john@example.com\r\nitem1.X-ABLabel:_$!<Other>!$_\r\n"
          "TEL;type=CELL;type=VOICE;type=pref:+1 (555) 010-0000\r\nTEL;type=WORK;type=VOICE:+1 (555) 010-0001\r\n"
          "item2.ADR;type=HOME;type=pref:;;1 Loop Road;Cupertino;CA;95014;United States\r\nitem2.X-ABADR:us\r\n"
          "BDAY;value=date:1980-06-15\r\n"
          "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8U\r\n"
          " HRofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/2wBDAQkJCQwLDBgNDRgyIRwh\r\n"
          " MjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjL/wAARCAABAAEDASIAAhEBAxEB/8QAFQAB\r\n"
          "END:VCARD\r\n"
          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nFN:Acme Plumbing and Heating Ltd\r\n"
          "ORG:Acme Plumbing and Heating Ltd;\r\nTEL;type=WORK;type=VOICE:+44 20 7946 0000\r\n"
          "X-ABShowAs:COMPANY\r\nEND:VCARD\r\n"
          // A card of only a company, without FN.
          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nORG:Corner Shop;Deli\r\nEND:VCARD\r\n");
    const exchange::ImportSummary summary = importFrom(file);
    EXPECT_EQ(summary.added, 3) << exchange::SummaryText(summary);
    EXPECT_TRUE(summary.rejected.empty()) << exchange::SummaryText(summary);
    const std::vector<std::string> notes = {
        "A birthday (BDAY) on a card was not kept (once): a contact has no field for it",
        "A job title (TITLE) on a card was not kept (once): a contact has no field for it",
        "A photo (PHOTO) on a card was not kept (once): a contact has no field for it",
        "An organisation (ORG) on a card was not kept (once): a contact has no field for it",
    };
    EXPECT_EQ(summary.notes, notes) << exchange::SummaryText(summary);
    const auto got = records<data::ContactRecord>(into, data::ContactRecord::KeyClientID);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].lastName, "Appleseed");
    EXPECT_EQ(got[0].firstName, "John");
    EXPECT_EQ(got[0].email, "john@example.com");
    EXPECT_EQ(got[0].otherPhone, "+1 (555) 010-0000");
    EXPECT_EQ(got[0].workDayPhone, "+1 (555) 010-0001");
    EXPECT_EQ(got[0].addressLine1, "1 Loop Road");
    EXPECT_EQ(got[0].addressLine3, "Cupertino, CA, United States");
    EXPECT_EQ(got[0].postalCode, "95014");
    // A company's name stands whole, not split as a person's.
    EXPECT_EQ(got[1].lastName, "Acme Plumbing and Heating Ltd");
    EXPECT_EQ(got[1].firstName, "");
    EXPECT_EQ(got[1].workDayPhone, "+44 20 7946 0000");
    EXPECT_EQ(got[2].lastName, "Corner Shop");
}

TEST_F(VCardTest, AnAndroidCardInVersion21WithQuotedPrintableGoesIn)
{
    const std::string file = dir.file("android.vcf");
    WriteFile(file,
          "BEGIN:VCARD\r\nVERSION:2.1\r\n"
          "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen;;;\r\n"
          "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen M=C3=BCller\r\n"
          "TEL;CELL:+49 151 5550100\r\nTEL;HOME:+49 30 5550101\r\nEMAIL;HOME:juergen@example.de\r\n"
          "ADR;HOME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:;;Stra=C3=9Fe des 17. Juni 1;Berlin;;10785;Deutschla=\r\n"
          "nd\r\n"
          "ORG;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:B=C3=A4ckerei\r\n"
          "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Erste Zeile=0D=0A=\r\nZweite Zeile mit =C3=A4=C3=B6=C3=BC\r\n"
          "X-ANDROID-CUSTOM:vnd.android.cursor.item/nickname;Jogi;1;;;;;;;;;;;;;\r\n"
          "PHOTO;ENCODING=BASE64;JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD\r\n"
          " /2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0a\r\n"
          "\r\n"
          "END:VCARD\r\n");
    const exchange::ImportSummary summary = importFrom(file);
    EXPECT_EQ(summary.added, 1) << exchange::SummaryText(summary);
    EXPECT_TRUE(summary.rejected.empty()) << exchange::SummaryText(summary);
    const std::vector<std::string> notes = {
        "A photo (PHOTO) on a card was not kept (once): a contact has no field for it",
        "An organisation (ORG) on a card was not kept (once): a contact has no field for it",
    };
    EXPECT_EQ(summary.notes, notes) << exchange::SummaryText(summary);
    const auto got = records<data::ContactRecord>(into, data::ContactRecord::KeyClientID);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].lastName, "Müller");
    EXPECT_EQ(got[0].firstName, "Jürgen");
    EXPECT_EQ(got[0].otherPhone, "+49 151 5550100");
    EXPECT_EQ(got[0].homeEveningPhone, "+49 30 5550101");
    EXPECT_EQ(got[0].email, "juergen@example.de");
    EXPECT_EQ(got[0].addressLine1, "Straße des 17. Juni 1");
    EXPECT_EQ(got[0].addressLine3, "Berlin, Deutschland");
    EXPECT_EQ(got[0].postalCode, "10785");
    EXPECT_EQ(got[0].notes, "Erste Zeile\nZweite Zeile mit äöü");
}

TEST_F(VCardTest, AMailProgramsCardInWindows1252GoesIn)
{
    const std::string file = dir.file("outlook.vcf");
    WriteFile(file,
          "BEGIN:VCARD\r\nVERSION:2.1\r\nN;LANGUAGE=en-us:Doe;Jane\r\nFN:Jane Doe\r\nORG:Contoso Ltd.;Sales\r\n"
          "TITLE:Account Manager\r\nTEL;WORK;VOICE:(425) 555-0100\r\nTEL;CELL;VOICE:(425) 555-0199\r\n"
          "TEL;WORK;FAX:(425) 555-0101\r\nADR;WORK;PREF:;;One Main Way;Redmond;WA;98052;United States of America\r\n"
          "LABEL;WORK;PREF;ENCODING=QUOTED-PRINTABLE:One Main Way=0D=0ARedmond, WA 98052=0D=0AUnited States of =\r\n"
          "America\r\n"
          "X-MS-OL-DEFAULT-POSTAL-ADDRESS:2\r\nURL;WORK:http://www.example.com\r\nEMAIL;PREF;INTERNET:jane@example.com\r\n"
          "NOTE;CHARSET=Windows-1252;ENCODING=QUOTED-PRINTABLE:Caf=E9 meeting, =80 50\r\n"
          "NICKNAME;CHARSET=KOI8-R:\xf0\xd2\xc9\r\n"
          "BDAY:19750321\r\n"
          "PHOTO;TYPE=JPEG;ENCODING=BASE64:\r\n /9j/4AAQSkZJRgABAQEAYABgAAD\r\n"
          "2wBDAAgGBgcGBQgHBwcJCQgKDBQN\r\n"  // data lines a writer left unindented
          "\r\n"
          "REV:20261201T120000Z\r\nEND:VCARD\r\n");
    const exchange::ImportSummary summary = importFrom(file);
    EXPECT_EQ(summary.added, 1) << exchange::SummaryText(summary);
    EXPECT_TRUE(summary.rejected.empty()) << exchange::SummaryText(summary);
    const std::vector<std::string> notes = {
        "A birthday (BDAY) on a card was not kept (once): a contact has no field for it",
        "A job title (TITLE) on a card was not kept (once): a contact has no field for it",
        "A nickname (NICKNAME) on a card was not kept (once): a contact has no field for it",
        "A photo (PHOTO) on a card was not kept (once): a contact has no field for it",
        "An organisation (ORG) on a card was not kept (once): a contact has no field for it",
        "A value longer than the contact's AddressLine3 field was cut (once)",
    };
    EXPECT_EQ(summary.notes, notes) << exchange::SummaryText(summary);
    const auto got = records<data::ContactRecord>(into, data::ContactRecord::KeyClientID);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].lastName, "Doe");
    EXPECT_EQ(got[0].firstName, "Jane");
    EXPECT_EQ(got[0].workDayPhone, "(425) 555-0100");
    EXPECT_EQ(got[0].otherPhone, "(425) 555-0199");
    EXPECT_EQ(got[0].fax, "(425) 555-0101");
    EXPECT_EQ(got[0].addressLine1, "One Main Way");
    EXPECT_EQ(got[0].addressLine3, "Redmond, WA, United States of");  // 30 characters
    EXPECT_EQ(got[0].webSite, "http://www.example.com");
    EXPECT_EQ(got[0].email, "jane@example.com");
    EXPECT_EQ(got[0].notes, "Café meeting, € 50");
}

// A value is never cut or lost silently: an extension that does not fit is
// left out whole, a longer value is said, and so is one that cannot be read.
TEST_F(VCardTest, PhoneExtensionsAreKeptWholeOrLeftOutAndCutOrUnreadValuesAreSaid)
{
    const std::string file = dir.file("ext.vcf");
    WriteFile(file,
          "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ext Ension\r\n"
          "TEL;VALUE=uri;TYPE=work:tel:+1-555-555-0100;ext=42\r\n"
          "TEL;VALUE=uri;TYPE=home:tel:+1-555-555-0101;ext=123456789\r\n"
          "TEL;VALUE=uri;TYPE=fax:tel:+1-555-555-0102;phone-context=example.com\r\n"
          "EMAIL:a.very.long.address.for.a.forty.character.field@example.org\r\n"
          "NOTE;CHARSET=KOI8-R:\xf0\xd2\xc9\r\nURL;ENCODING=b:aHR0cDovL2V4YW1wbGUub3Jn\r\nEND:VCARD\r\n");
    const exchange::ImportSummary summary = importFrom(file);
    EXPECT_EQ(summary.added, 1) << exchange::SummaryText(summary);
    const std::vector<std::string> notes = {
        "A value longer than the contact's Email field was cut (once)",
        "A NOTE value in an encoding or character set not read (CHARSET=KOI8-R) was left out (once)",
        "A URL value given as binary data was not read (once)",
        "A phone extension that did not fit the phone field was left out (once)",
    };
    EXPECT_EQ(summary.notes, notes) << exchange::SummaryText(summary);
    const auto got = records<data::ContactRecord>(into, data::ContactRecord::KeyClientID);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].workDayPhone, "+1-555-555-0100 x42");
    EXPECT_EQ(got[0].homeEveningPhone, "+1-555-555-0101");
    EXPECT_EQ(got[0].fax, "+1-555-555-0102");
    EXPECT_EQ(got[0].notes, "");
    EXPECT_EQ(got[0].webSite, "");
}

TEST_F(VCardTest, ACardThatCannotBeReadIsSkippedWithItsLineAndTheRestGoesIn)
{
    const std::string file = dir.file("bad.vcf");
    WriteFile(file,
          "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Good One\r\nEND:VCARD\r\n"                         // 1
          "BEGIN:VCARD\r\nVERSION:5.0\r\nN:Future;Style\r\nEND:VCARD\r\n"                     // 5
          "BEGIN:VCARD\r\nVERSION:3.0\r\nN;ENCODING=QUOTED-PRINTABLE:=C3=28;x\r\nEND:VCARD\r\n"  // 9
          "BEGIN:VCARD\r\nVERSION:4.0\r\nthis line has no colon\r\nEND:VCARD\r\n"             // 13
          "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:\xC3\x28\r\nEND:VCARD\r\n"                        // 17
          "BEGIN:VCARD\r\nVERSION:4.0\r\nEMAIL:nobody@example.org\r\nEND:VCARD\r\n"           // 21
          "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Second Good\r\nEND:VCARD\r\n"                     // 25
          "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Never Ended\r\n");                                  // 29
    const exchange::ImportSummary summary = importFrom(file);
    EXPECT_EQ(summary.added, 2) << exchange::SummaryText(summary);
    ASSERT_EQ(summary.rejected.size(), 6u) << exchange::SummaryText(summary);
    const std::vector<std::uint64_t> lines = {5, 9, 13, 17, 21, 29};
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(summary.rejected[i].line, lines[i]) << summary.rejected[i].reason;
    EXPECT_NE(summary.rejected[5].reason.find("END:VCARD"), std::string::npos);
    // The skipped cards are kept beside the file, each one closed.
    const std::string rejected = ReadFile(dir.file("bad.rejected.vcf"));
    EXPECT_NE(rejected.find("FN:Never Ended\r\nEND:VCARD\r\n"), std::string::npos);
    EXPECT_EQ(records<data::ContactRecord>(into, data::ContactRecord::KeyClientID).size(), 2u);
}

TEST_F(VCardTest, AFileWithoutCardsAddsNothingAndSaysSo)
{
    const std::string file = dir.file("none.vcf");
    WriteFile(file, std::string("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n\0\xff", 33));
    const exchange::ImportSummary summary = importFrom(file);
    EXPECT_EQ(summary.added, 0);
    EXPECT_NE(summary.failure.find("no vCard"), std::string::npos);
    EXPECT_TRUE(records<data::ContactRecord>(into, data::ContactRecord::KeyClientID).empty());
}

// The import waits for another station's write lock on its own thread, the
// caller ticking on; Cancel then keeps the cards read before it.
TEST_F(VCardTest, TheCallerTicksOnWhileTheImportWaitsAndCancelKeepsWhatWasRead)
{
    std::string cards;
    for (int i = 0; i < 40; ++i)
        cards += "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Card " + std::to_string(i) + ";;;;\r\nEND:VCARD\r\n";
    const std::string file = dir.file("many.vcf");
    WriteFile(file, cards);
    auto contacts = [this] { return records<data::ContactRecord>(into, data::ContactRecord::KeyClientID); };

    data::Database other(into.path(), data::MainLayout());
    ASSERT_EQ(other.open(), data::kOk);
    ASSERT_EQ(other.begin(), data::kOk);
    {
        exchange::VCardImportJob job(into, file, prompter);
        BatchRun r(job, 5);
        ASSERT_TRUE(r.start());
        for (int i = 0; i < 10; ++i) {
            r.tick();
            ASSERT_TRUE(r.running());
        }
        EXPECT_EQ(r.percent(), 0) << "a batch was stored while the database was locked";
        ASSERT_EQ(other.commit(), data::kOk);
        while (r.running())
            r.tick();
        EXPECT_EQ(r.state(), BatchRun::State::Completed);
        EXPECT_EQ(job.summary().added, 40) << exchange::SummaryText(job.summary());
    }
    ASSERT_EQ(contacts().size(), 40u);

    exchange::VCardImportJob cancelled(into, file, prompter);
    BatchRun r(cancelled, 5);
    ASSERT_TRUE(r.start());
    while (r.running() && r.percent() <= 50)
        r.tick();
    ASSERT_TRUE(r.running());
    r.cancel();
    while (r.running())
        r.tick();
    EXPECT_EQ(r.state(), BatchRun::State::Cancelled);
    EXPECT_TRUE(cancelled.summary().cancelled);
    const int added = cancelled.summary().added;
    EXPECT_GT(added, 0);
    EXPECT_LT(added, 40);
    const auto back = contacts();
    ASSERT_EQ(back.size(), static_cast<std::size_t>(40 + added));
    for (int i = 0; i < added; ++i)
        EXPECT_EQ(back[static_cast<std::size_t>(40 + i)].lastName.str(), "Card " + std::to_string(i));
}

TEST(VCardFormat, ValuesKeepTheirTextThroughEscapingAndComponents)
{
    const std::string text = "a;b,c\\d\r\ne\nf";
    EXPECT_EQ(exchange::vcard::Unescape(exchange::vcard::Escape(text)), "a;b,c\\d\ne\nf");
    const auto parts = exchange::vcard::Components("Doe\\;Jr;John;;;");
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0], "Doe;Jr");
    EXPECT_EQ(parts[1], "John");
}

// Folding never splits a character, yet must still make progress through
// bytes that belong to none: a long run of stray continuation bytes.
TEST(VCardFormat, FoldingEndsOnLongRunsOfInvalidUtf8)
{
    for (const std::size_t run : {74u, 75u, 76u, 200u, 1000u}) {
        exchange::vcard::CardWriter writer;
        const std::string value = "ok" + std::string(run, '\x80') + "\xC3\xA9nd";
        writer.line("NOTE", value);
        const std::string out = writer.take();
        std::string unfolded;
        std::size_t start = 0;
        while (start < out.size()) {
            const std::size_t end = out.find("\r\n", start);
            ASSERT_NE(end, std::string::npos);
            const std::string_view line(out.data() + start, end - start);
            EXPECT_LE(line.size(), 75u) << run;
            unfolded += start == 0 ? line : line.substr(1);
            start = end + 2;
        }
        EXPECT_EQ(unfolded, "NOTE:" + value) << run;
        // The valid character at the end still stands whole on one line.
        EXPECT_NE(out.find("\xC3\xA9"), std::string::npos) << run;
    }
}

}  // namespace
}  // namespace hrln::test
