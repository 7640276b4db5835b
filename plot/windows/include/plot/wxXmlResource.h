// The plot windows' built-in images: PNG pictures compiled into the module
// that holds the plot code, with a resource document naming them. The
// document maps each image's name ("Copy.png", "Video-play.png") to the
// number of its resource (type kPlotImageResourceType); InitXmlResource reads
// it once, and LoadBitmap then finds an image by its name without any file
// on disk. A name the document holds twice means its first image.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/image.h"
#include "platform/types.h"

// The resource type of the images and of the document, and the document's
// resource name.
inline constexpr const wchar_t* kPlotImageResourceType = L"XRC_RESOURCE";
inline constexpr const wchar_t* kPlotImageDocumentName = L"Simulator.xrc";

class wxXmlResource {
public:
    // The one resource manager of the module.
    static wxXmlResource* Get();

    // Takes the document from `module`'s resources; a second call changes
    // nothing. The document is read at the first look-up, so this may run
    // while the module is still being initialised. Without the document, or
    // with one that cannot be read, no image loads.
    void Load(HMODULE module);
    // The image of a name (compared exactly), decoded; an invalid image,
    // and one line in the platform log, for a name the document does not
    // hold or an image that does not decode.
    platform::Image LoadBitmap(const wchar_t* name);
    // The number of names the document gave (doubled names once).
    int GetBitmapCount();

private:
    wxXmlResource() = default;
    // Reads the document once (with the lock held).
    void ReadDocument();

    std::mutex lock;  // guards the fields below: the first Load and read against readers on other threads
    bool moduleSet = false;
    bool read = false;
    HMODULE module = nullptr;
    std::map<std::wstring, int> numbers;  // image name -> resource number
};

// Loads the document from the module holding the plot code, once; the
// library calls it when it is loaded.
void InitXmlResource();
