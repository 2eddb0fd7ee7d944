// kinfolio-cli list FILE [--json] [--alt-date-order]: every person in registry order and every
// partnership in list order.
#include "cli/CliDocument.h"
#include "cli/Command.h"
#include "cli/DateOrderOption.h"
#include "cli/JsonWriter.h"
#include "cli/LimitGedcomOption.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace {

// The stored parts as numbers, without going through Format, so a script need not parse date text:
// day 3, month 5, year 1920 gives [3,5,1920].
void WriteDmy(JsonWriter& json, const CGenDate& date) {
    json.BeginArray().Number(date.m_nDay).Number(date.m_nMonth).Number(date.m_nYear).EndArray();
}

// Writes the whole document as one object. It is also called after Open has failed, so it must not
// count on a format, a current person or any entries being there.
void WriteJson(std::ostream& out, const CliDocument& d) {
    JsonWriter json(out);
    json.BeginObject();
    const std::string format = d.FormatName();
    json.Key("format");
    // Null rather than an empty string lets a script tell that no format was recognised.
    if (format.empty())
        json.Null();
    else
        json.String(format);
    json.Key("current").String(d.doc.m_current.m_strName);

    json.Key("persons").BeginArray();
    for (const auto& entry : d.doc.m_mapPersons) {
        const CPerson& p = *entry.value;
        json.BeginObject();
        json.Key("name").String(p.m_strName);
        // Two values only: whatever is not kFemale is written as "M", here and in WriteText.
        json.Key("sex").String(p.m_nSex == CPerson::kFemale ? "F" : "M");
        // Each date is written twice, as formatted text for reading and below as numbers for
        // computing; the partnerships do the same.
        json.Key("born").String(p.m_born.Format());
        json.Key("died").String(p.m_died.Format());
        json.Key("born_dmy");
        WriteDmy(json, p.m_born);
        json.Key("died_dmy");
        WriteDmy(json, p.m_died);
        json.Key("picture").String(p.m_strPicture);
        json.Key("biography").String(p.m_strBiography);
        json.Key("ancestors").BeginArray();
        for (const std::string& a : p.m_ancestors)
            json.String(a);
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();

    json.Key("partnerships").BeginArray();
    for (const auto& partner : d.doc.m_listPartners) {
        json.BeginObject();
        json.Key("partner1").String(partner->GetPartner1());
        json.Key("partner2").String(partner->GetPartner2());
        json.Key("began").String(partner->m_began.Format());
        json.Key("ended").String(partner->m_ended.Format());
        json.Key("began_dmy");
        WriteDmy(json, partner->m_began);
        json.Key("ended_dmy");
        WriteDmy(json, partner->m_ended);
        json.EndObject();
    }
    json.EndArray();

    // What the command's host collected as messages, which is how a script learns from the output
    // itself what went wrong.
    json.Key("messages").BeginArray();
    for (const CliUiHost::Message& m : d.host.Messages())
        json.BeginObject().Key("caption").String(m.caption).Key("text").String(m.text).EndObject();
    json.EndArray();
    json.EndObject();
    out << "\n";
}

// The form for reading. Unlike the JSON it leaves out pictures, biographies and messages, and it
// is written only when the file was opened.
void WriteText(std::ostream& out, const CliDocument& d) {
    out << "Persons (" << d.doc.GetPersonCount() << "):\n";
    for (const auto& entry : d.doc.m_mapPersons) {
        const CPerson& p = *entry.value;
        out << "  " << p.m_strName << " (" << (p.m_nSex == CPerson::kFemale ? "F" : "M") << ")";
        // One known date is enough to print both, so the dash keeps its place between birth and
        // death; with neither known the part is left out.
        if (p.m_born.IsKnown() || p.m_died.IsKnown())
            out << " " << p.m_born.Format() << " - " << p.m_died.Format();
        if (!p.m_ancestors.empty()) {
            out << "; ancestors:";
            // The first name follows a space and the later ones a comma, giving "; ancestors: A,
            // B".
            for (size_t i = 0; i < p.m_ancestors.size(); ++i)
                out << (i ? ", " : " ") << p.m_ancestors[i];
        }
        out << "\n";
    }
    out << "Partnerships (" << d.doc.GetPartnershipCount() << "):\n";
    for (const auto& partner : d.doc.m_listPartners)
        out << "  " << partner->GetPartner1() << " & " << partner->GetPartner2() << ": "
            << partner->m_began.Format() << " to " << partner->m_ended.Format() << "\n";
    out << "Current: " << d.doc.m_current.m_strName << "\n";
}

class ListCommand : public Command {
public:
    std::string Name() const override { return "list"; }
    std::string Description() const override {
        return "List every person and partnership of a database";
    }
    void Setup(CLI::App& sub) override {
        sub.add_option("FILE", m_path, "Database or GEDCOM file")->required();
        sub.add_flag("--json", m_json, "Write JSON for scripts");
        m_dateOrder.Add(sub);
        m_limitGedcom.Add(sub);
    }
    // The result of Open is kept instead of returned at once, because the JSON form is written
    // either way. A failed opening still ends with kExitFileError, so a script has to look at the
    // status as well as the output.
    int Run(CliStreams& io) override {
        DateOrderOption::Scope order(m_dateOrder.alt);
        CliDocument d(io.err);
        m_limitGedcom.ApplyTo(d.doc);
        const bool opened = d.Open(m_path);
        // A script still gets its document, with the message that says why it is empty.
        if (m_json)
            WriteJson(io.out, d);
        else if (opened)
            WriteText(io.out, d);
        return opened ? kExitOk : kExitFileError;
    }

private:
    std::string m_path;
    bool m_json = false;
    DateOrderOption m_dateOrder;
    LimitGedcomOption m_limitGedcom;
};

CommandRegistration registration([] { return std::unique_ptr<Command>(new ListCommand); });

} // namespace
