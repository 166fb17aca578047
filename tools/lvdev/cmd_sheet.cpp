// lvdev sheet OUT.png [ID ...]: a contact sheet of transitions (all of them when no id is given), each
// as its frames at 1/4, 1/2 and 3/4 between a dark picture A and a light picture B, labelled with its
// id, so that a person can see at a glance that every shape looks like its name.
#include "commands.h"
#include "contact_sheet.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cximage/ximage.h"
#include "fadrix/transition_library.h"

namespace {

constexpr int kFrames = 40;

bool ParseIds(std::span<const std::string> texts, std::vector<int>& ids)
{
    const int count = Fadrix_GetTransitionCount();
    for (const std::string& text : texts) {
        char* end = nullptr;
        const long id = std::strtol(text.c_str(), &end, 10);
        if (end == text.c_str() || *end != '\0' || id < 0 || id >= count) {
            std::fprintf(stderr, "lvdev: no transition with id '%s'\n", text.c_str());
            return false;
        }
        ids.push_back(static_cast<int>(id));
    }
    if (ids.empty())
        for (int id = 0; id < count; ++id)
            ids.push_back(id);
    return true;
}

} // namespace

int RunSheet(const LvdevArgs& args)
{
    std::vector<int> ids;
    if (!ParseIds(std::span(args.positionals).subspan(1), ids))
        return 2;
    auto draw = [](int nId, int nQuarter, const CxImage& a, const CxImage& b, CxImage& frame) {
        std::unique_ptr<CTransition> transition(CreateCatalogueTransition(nId));
        if (!transition) {
            std::fprintf(stderr, "lvdev: transition %d cannot be created\n", nId);
            return false;
        }
        _tagTransWorkParam param;
        param.nWidth = static_cast<int>(a.GetWidth());
        param.nHeight = static_cast<int>(a.GetHeight());
        param.nTotalFrames = kFrames;
        CxImage from = a, to = b;
        transition->SetTransWorkParam(param);
        transition->SetImages(&from, &to);
        const CxImage* pFrame = transition->StepIt(nQuarter * kFrames / 4);
        if (pFrame == nullptr) {
            std::fprintf(stderr, "lvdev: transition %d rendered no frame\n", nId);
            return false;
        }
        frame = *pFrame;
        return true;
    };
    return WriteContactSheet(args.positionals[0], ids, draw);
}
