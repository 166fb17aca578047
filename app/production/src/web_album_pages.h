// The pages of a web album: the style's templates expanded with the album's variables, the iterators
// repeated over its photos.
#pragma once

#include "production/web_album_generator.h"

#include <optional>
#include <string>
#include <vector>

class CWebTemplate;

class CWebAlbumPages {
public:
    CWebAlbumPages(CWebAlbumGenerator& generator, const std::vector<WebAlbumPhoto>& photos);

    // The frameset page when the style has one, the index pages and a page per slide; the generation's
    // result.
    int Write();
    // A template expanded once from its start, its iterator tags dropped, into a page of the album;
    // a result when the album ends there.
    std::optional<int> WriteWholeTemplate(const char* szTemplate, const std::string& strPage);

private:
    enum class EPlace { IndexPage, SlidePage, SlideIterator };

    std::optional<int> LoadTemplate(const char* szTemplate);
    std::optional<int> WritePage(const std::string& strPage);
    std::optional<int> WriteIndexPages();
    std::optional<int> WriteSlidePages();
    std::optional<int> RepeatFiles(size_t nFirst, size_t nLimit, EPlace ePlace);
    std::optional<int> RepeatRows();
    // The variables of photo i as a page in that place shows it; false when its file cannot be opened.
    bool SetPhotoVariables(size_t i, EPlace ePlace);
    void SetAlbumVariables();
    std::string IndexName(size_t nPage) const;
    std::string LinkName(size_t i) const;

    CWebAlbumGenerator& m_generator;
    const std::vector<WebAlbumPhoto>& m_photos;
    CWebTemplate& m_template;
    const size_t m_nPerPage;
    const size_t m_nPages;
    bool m_bFrames = false;
    size_t m_nRunning = 0; // the photo the index pages' iterators show next
};
