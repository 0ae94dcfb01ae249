/*
 * Gives a plug-in an editable curve behind a PIProfile record of function pointers.
 * GereCB_AllocProfile builds the chain: the record points to an editor, and the editor owns the
 * cProfile it edits. The other functions reach the curve through EditorOf, and edits or a
 * successful load are reported through the record's changed callback. PIProfile_Delete takes the
 * whole chain down.
 */
#include "pluginhost/piprofile.h"

#include "colour/curves/profileeditor.h"
#include "core/profile.h"
#include "keyframes/keyframehooks.h"

#include <cstdlib>
#include <memory>
#include <new>

namespace {

// The curve editor of one record; it owns the curve it edits.
class cPIProfileEditor : public cPanelProfileEditor {
public:
    cPIProfileEditor(cWString const& title, cProfile* profile, PIProfile* record)
        : cPanelProfileEditor(title, profile), mRecord(record)
    {
        SetModifiedCB(cFunctor0(this, &cPIProfileEditor::ChangeCB));
    }
    // mProfile belongs to the base class but is deleted here, before the base destructor runs, so
    // that destructor must not touch the curve.
    ~cPIProfileEditor() override { delete mProfile; }
    // A copy would delete the same curve twice, and its callback would still point at the first
    // editor.
    cPIProfileEditor(cPIProfileEditor const&) = delete;
    cPIProfileEditor& operator=(cPIProfileEditor const&) = delete;

    void ChangeCB()
    {
        if (mRecord->changed)
            mRecord->changed(mRecord->data, 0);
    }

private:
    PIProfile* mRecord;
};

cPIProfileEditor* EditorOf(PIProfile* profile)
{
    return profile ? static_cast<cPIProfileEditor*>(profile->editor) : nullptr;
}

} // namespace

PIProfile* GereCB_AllocProfile(PIFilter*, intptr_t const* args)
{
    auto* record = static_cast<PIProfile*>(std::calloc(1, sizeof(PIProfile)));
    if (!record)
        return nullptr;
    auto* title = reinterpret_cast<char const*>(args[0]);
    // The curve stays in the unique_ptr until the editor exists, so a failed editor allocation
    // frees it. After that the editor's destructor deletes it, hence the release below.
    std::unique_ptr<cProfile> curve(new (std::nothrow) cProfile(cWString()));
    cPIProfileEditor* editor =
        curve ? new (std::nothrow) cPIProfileEditor(cWString(title ? title : "", cWString::eDefault), curve.get(), record)
              : nullptr;
    if (!editor) {
        std::free(record);
        return nullptr;
    }
    cProfile* profile = curve.release();
    record->version = 36;
    record->release = PIProfile_Delete;
    record->openedit = PIProfile_OpenEdit;
    record->closeedit = PIProfile_CloseEdit;
    record->load = PIProfile_Load;
    record->save = PIProfile_Save;
    record->evaluate = PIProfile_Evaluate;
    record->editor = editor;
    // Each row holds the heights at x = 0 and x = 1. Preset 1 gives the points (0, 0) and (1, 1),
    // a rising line; preset 2 gives (0, 1) and (1, 0), a falling one. Other preset values leave
    // the curve as it was constructed.
    static double const ends[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    intptr_t const preset = args[1];
    if (preset >= 0 && preset <= 3 && profile->Count() >= 2) {
        profile->Point(0, cPoint2D{0, ends[preset][0]});
        profile->Point(1, cPoint2D{1, ends[preset][1]});
    }
    return record;
}

// The editor is closed before it is deleted. A null profile passes through, since EditorOf and
// free both accept null.
void PIProfile_Delete(PIProfile* profile)
{
    if (cPIProfileEditor* editor = EditorOf(profile)) {
        editor->CloseEditProfile();
        delete editor;
    }
    std::free(profile);
}

// Answers 1 even when there is no editor to open.
int PIProfile_OpenEdit(PIProfile* profile)
{
    if (cPIProfileEditor* editor = EditorOf(profile))
        editor->OpenEditProfile();
    return 1;
}

int PIProfile_CloseEdit(PIProfile* profile)
{
    cPIProfileEditor* editor = EditorOf(profile);
    return editor ? editor->CloseEditProfile() : 0;
}

int PIProfile_Load(PIProfile* profile, void* store, char const* section)
{
    cPIProfileEditor* editor = EditorOf(profile);
    cFileConfig* file = nKeyframeHooks::ConfigFile(static_cast<cConfigPrefs*>(store));
    if (!editor || !file || !section)
        return 0;
    // A null profile has already returned, because EditorOf then gives no editor; so
    // profile->changed can be read below.
    int const read = editor->mProfile->LoadSub(file, cWString(section, cWString::eDefault), cWString());
    if (read && profile->changed)
        profile->changed(profile->data, 0);
    return read;
}

int PIProfile_Save(PIProfile* profile, void* store, char const* section)
{
    cPIProfileEditor* editor = EditorOf(profile);
    cFileConfig* file = nKeyframeHooks::ConfigFile(static_cast<cConfigPrefs*>(store));
    if (!editor || !file || !section)
        return 0;
    editor->mProfile->SaveSub(file, cWString(section, cWString::eDefault), cWString());
    return 1;
}

int PIProfile_Evaluate(PIProfile* profile, float* values, int count)
{
    cPIProfileEditor* editor = EditorOf(profile);
    if (!editor || !values)
        return 0;
    // Stops before the allocation, where a negative count would turn into a huge size. values is
    // left untouched.
    if (count < 1)
        return 1;
    std::unique_ptr<unsigned short[]> table(new (std::nothrow) unsigned short[std::size_t(count)]());
    if (!table)
        return 0;
    // The table's entries 0 .. count - 1.
    cPanelProfileEditor::MakeProfLUT(editor->mProfile, table.get(), count - 1);
    // The table is read backwards and scaled from 0..65535 to 0..1. With count 5, values[0] comes
    // from table[4] and values[4] from table[0]; an entry of 65535 gives 1.0.
    for (int i = 0; i < count; ++i)
        values[i] = float(table[std::size_t(count - 1 - i)]) / 65535.0f;
    return 1;
}
