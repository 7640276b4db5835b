// The generated texts.

#include "dorrel/DorrelTexts.h"

#include <sstream>
#include <string>

#include "platform/format.h"
#include "platform/text.h"

namespace dorrel {

namespace {

// The icons: the background, the connections and the neurons. The drawing
// of one input and one output is the element's classic one; the others
// spread their neurons over the same background size.
const wchar_t* const kIconOneToOne[] = {
    L"   rectangle 120.45188524565 285.09670085376 238.97947385732 344.90329914624 fill 15132390;",
    L"   line 179.18500322488 337.01041950984 211.56453889407 318.80088564939 fill 16777215 end;",
    L"   line 179.1109684796 293.6111564507 211.13962213902 310.32597685709 fill 16777215 end;",
    L"   line 137.26501241844 315.00606726514 120.50841662816 315.00606726514 fill 16777215;",
    L"   line 218.27027429248 315.35934791955 239.54811475435 314.67951592635 fill 16777215;",
    L"   line 178.6321672657 292.62337438661 178.6321672657 335.32579733519 fill 16777215 dotted open;",
    L"   ellipse 210.98057706815 309.37551208888 221.34817119876 321.11819234498 fill 16777215;",
    L"   ellipse 174.16825630818 288.0743959555 184.53585060298 299.81707639755 fill 16777215;",
    L"   ellipse 174.07929582599 330.6394324065 184.44689012079 342.38211284853 fill 16777215;",
    L"   line 142.35170266554 314.35353723084 173.5085544694 309.37868298603 fill 16777215 end;",
    L"   line 179.44785546367 308.37868281862 209.92266056535 314.49998384337 fill 16777215 end;",
    L"   ellipse 174.16826393758 303.51374531419 184.53585823238 315.25642575625 fill 16777215;",
    L"   line 142.28250167367 313.23220110352 172.98960167367 294.34310110352 fill 16777215 end;",
    L"   line 142.63600167367 315.35360110352 173.69670167367 335.30330110352 fill 16777215 end;",
    L"   ellipse 136.92634774369 309.00556897316 147.2939418743 320.74824922924 fill 16777215;",
    nullptr,
};

// One input, several outputs: an input neuron, three hidden ones and two
// outputs.
const wchar_t* const kIconOneToMany[] = {
    L"   rectangle 111.45187639576 369.09669998304 229.97946845871 428.90330001696 fill 15132390;",
    L"   line 111.5 399 128 399 fill 16777215;",
    L"   ellipse 128 393.5 138 404.5 fill 16777215;",
    L"   line 138 399 165 377.5 fill 16777215 end;",
    L"   line 138 399 165 399 fill 16777215 end;",
    L"   line 138 399 165 420.5 fill 16777215 end;",
    L"   line 170 383 170 394 fill 16777215 dotted open;",
    L"   line 170 404 170 415 fill 16777215 dotted;",
    L"   ellipse 165 372 175 383 fill 16777215;",
    L"   ellipse 165 393.5 175 404.5 fill 16777215;",
    L"   ellipse 165 415 175 426 fill 16777215;",
    L"   line 175 377.5 200 387.5 fill 16777215 end;",
    L"   line 175 399 200 387.5 fill 16777215 end;",
    L"   line 175 420.5 200 387.5 fill 16777215 end;",
    L"   line 175 377.5 200 410.5 fill 16777215 end;",
    L"   line 175 420.5 200 410.5 fill 16777215 end;",
    L"   line 175 399 200 410.5 fill 16777215 end;",
    L"   ellipse 200 382 210 393 fill 16777215;",
    L"   ellipse 200 405 210 416 fill 16777215;",
    L"   line 210 387.5 229.9 387.5 fill 16777215;",
    L"   line 210 410.5 229.9 410.5 fill 16777215;",
    nullptr,
};

// Several inputs, one output: two input neurons, three hidden ones and an
// output.
const wchar_t* const kIconManyToOne[] = {
    L"   rectangle 270.45188335957 285.09669990663 388.97947572539 344.90330009337 fill 15132390;",
    L"   line 270.5 303.5 287 303.5 fill 16777215;",
    L"   line 270.5 326.5 287 326.5 fill 16777215;",
    L"   ellipse 287 298 297 309 fill 16777215;",
    L"   ellipse 287 321 297 332 fill 16777215;",
    L"   line 297 303.5 324 293.5 fill 16777215 end;",
    L"   line 297 326.5 324 315 fill 16777215 end;",
    L"   line 297 326.5 324 336.5 fill 16777215 end;",
    L"   line 329 299 329 310 fill 16777215 dotted open;",
    L"   line 329 320 329 331 fill 16777215 dotted;",
    L"   ellipse 324 288 334 299 fill 16777215;",
    L"   ellipse 324 309.5 334 320.5 fill 16777215;",
    L"   ellipse 324 331 334 342 fill 16777215;",
    L"   line 334 293.5 359 315 fill 16777215 end;",
    L"   line 334 315 359 315 fill 16777215 end;",
    L"   line 334 336.5 359 315 fill 16777215 end;",
    L"   ellipse 359 309.5 369 320.5 fill 16777215;",
    L"   line 369 315 388.9 315 fill 16777215;",
    L"   line 297 303.5 324 315 fill 16777215 end;",
    L"   line 297 303.5 324 336.5 fill 16777215 end;",
    L"   line 297 326.5 324 293.5 fill 16777215 end;",
    nullptr,
};

// Several inputs and outputs: two input neurons, three hidden ones and two
// outputs.
const wchar_t* const kIconManyToMany[] = {
    L"   rectangle 276.45187133532 369.09669744184 394.97947347083 428.90330255816 fill 15132390;",
    L"   line 276.5 387.5 293 387.5 fill 16777215;",
    L"   line 276.5 410.5 293 410.5 fill 16777215;",
    L"   ellipse 293 382 303 393 fill 16777215;",
    L"   ellipse 293 405 303 416 fill 16777215;",
    L"   line 303 387.5 330 377.5 fill 16777215 end;",
    L"   line 303 387.5 330 399 fill 16777215 end;",
    L"   line 303 387.5 330 420.5 fill 16777215 end;",
    L"   line 303 410.5 330 377.5 fill 16777215 end;",
    L"   line 303 410.5 330 420.5 fill 16777215 end;",
    L"   line 335 383 335 394 fill 16777215 dotted open;",
    L"   line 335 404 335 415 fill 16777215 dotted;",
    L"   line 303 410.5 330 399 fill 16777215 dotted;",
    L"   ellipse 330 372 340 383 fill 16777215;",
    L"   ellipse 330 393.5 340 404.5 fill 16777215;",
    L"   ellipse 330 415 340 426 fill 16777215;",
    L"   line 340 377.5 365 387.5 fill 16777215 end;",
    L"   line 340 399 365 387.5 fill 16777215 end;",
    L"   line 340 420.5 365 410.5 fill 16777215 end;",
    L"   line 340 377.5 365 410.5 fill 16777215 end;",
    L"   line 340 399 365 410.5 fill 16777215 end;",
    L"   line 340 420.5 365 387.5 fill 16777215 end;",
    L"   line 303 387.5 330 399 fill 16777215 end;",
    L"   ellipse 365 382 375 393 fill 16777215;",
    L"   ellipse 365 405 375 416 fill 16777215;",
    L"   line 375 387.5 394.9 387.5 fill 16777215;",
    L"   line 375 410.5 394.9 410.5 fill 16777215;",
    nullptr,
};

const wchar_t* Bool(int value) {
    return value == 1 ? L"true" : L"false";
}

}  // namespace

const MyString& BuildTypeText(DorrelDescription& d) {
    MyString& text = d.typeText;
    text.Empty();
    text.AppendWide(L"type DorrelNetwork\n");
    if (d.GetNrOfInputs() + d.GetNrOfOutputs() > 0) text.AppendWide(L"ports\n");
    for (int i = 0; i < d.GetNrOfInputs(); ++i)
        text.AppendWide(platform::FormatW(L"signal in %s;\n", d.InputName(i).Text()).c_str());
    for (int k = 0; k < d.GetNrOfOutputs(); ++k)
        text.AppendWide(platform::FormatW(L"signal out %s;\n", d.OutputName(k).Text()).c_str());
    for (int k = 0; k < d.GetNrOfOutputs(); ++k)
        text.AppendWide(platform::FormatW(L"signal in %s_error;\n", d.OutputName(k).Text()).c_str());
    text.AppendWide(L"end;\n");
    return text;
}

const MyString& BuildIconText(DorrelDescription& d) {
    const bool oneIn = d.GetNrOfInputs() == 1, oneOut = d.GetNrOfOutputs() == 1;
    const wchar_t* const* figures =
        oneIn ? (oneOut ? kIconOneToOne : kIconOneToMany) : (oneOut ? kIconManyToOne : kIconManyToMany);
    MyString& text = d.iconText;
    text.Empty();
    text.AppendWide(L" icon bg\n  figures\n");
    for (const wchar_t* const* line = figures; *line; ++line) {
        text.AppendWide(*line);
        text.AppendWide(L"\n");
    }
    text.AppendWide(L" end;\n");
    return text;
}

const MyString& BuildImplementationText(DorrelDescription& d, const wchar_t* library) {
    const int n = d.GetNrOfInputs(), m = d.GetNrOfOutputs();
    std::ostringstream block;
    d.WriteDescription(block);
    std::wstring text = platform::Utf8ToWide(block.str());
    text += platform::FormatW(
        L"// This is a generated submodel, representing a Dorrel Network.\n// Do NOT edit this file by hand !!!\n"
        L"// The sequence of the variables declared in this model is crucial\n"
        L"// to the good working of this Dorrel nework.\nparameters\n\tinteger\tnr_hidden = %d;\n"
        L"\treal\tlearning_rate = %.13lg;\n\tboolean readWeights = %s;\n\tboolean writeWeights = %s;\n"
        L"variables\n\treal hidden temp_output;\n\treal hidden delayed_error[%d];\n\treal hidden initInputs[12];\n"
        L"\treal hidden readInputs[%d];\n\tinteger hidden dorrelId;\n",
        d.hiddenCount, d.learningRate, Bool(d.readWeights), Bool(d.writeWeights), m, n + m + 1);
    if (m > 1) text += platform::FormatW(L"\treal hidden outputArray[%d];\n\treal hidden total_error[%d];\n", m, m);
    std::wstring error;
    if (m == 1) {
        error = platform::FormatW(L"%s_error", d.OutputName(0).Text());
    } else {
        error = L"[";
        for (int k = 0; k < m; ++k) {
            if (k > 0) error += L"; ";
            error += d.OutputName(k).Text();
            error += L"_error";
        }
        error += L"]";
    }
    text += platform::FormatW(
        L"initialequations\n\tinitInputs[1] = %d;\n\tinitInputs[2] = nr_hidden;\n\tinitInputs[3] = %d;\n"
        L"\tinitInputs[4] = %d;\n\tinitInputs[5] = %d;\n\tinitInputs[6] = learning_rate;\n"
        L"\tinitInputs[7] = %.13lg;\n\tinitInputs[8] = %.13lg;\n\tinitInputs[9] = %.13lg;\n"
        L"\tinitInputs[10] = %.13lg;\n\tinitInputs[11] = readWeights;\n\tinitInputs[12] = writeWeights;\n",
        n, m, d.activationType != 0 ? 1 : 0, d.outputType != 0 ? 1 : 0, d.momentum, d.fillScale, d.constant1,
        d.constant2);
    std::wstring reads;
    for (int i = 0; i < n; ++i) {
        reads += d.InputName(i).Text();
        reads += L";\n\t\t\t\t\t";
    }
    for (int k = 1; k <= m; ++k)
        reads += platform::FormatW(k < m ? L"delayed_error[%d];\n\t\t\t\t\t" : L"delayed_error[%d]", k);
    text += platform::FormatW(L"\tdorrelId = dll('%s.dll', 'DorrelInit', initInputs);\nequations\n", library);
    if (m > 1) {
        text += platform::FormatW(L"   total_error = %s;\n", error.c_str());
        error = L"total_error";
    }
    const wchar_t* delay = d.discrete == 1 ? L"previous" : L"dly";
    if (m == 1) {
        text += platform::FormatW(
            L"\tdelayed_error = %s(%s,0);\n\treadInputs = [ dorrelId;\n\t\t\t\t\t\t%s ];\n"
            L"\t%s = dll('%s.dll', 'DorrelRead', readInputs);\n",
            delay, error.c_str(), reads.c_str(), d.OutputName(0).Text(), library);
    } else {
        text += platform::FormatW(
            L"\tdelayed_error = %s(%s,0);\n\treadInputs = [ dorrelId;\n\t\t\t\t\t\t%s ];\n"
            L"\toutputArray = dll('%s.dll', 'DorrelRead', readInputs);\n",
            delay, error.c_str(), reads.c_str(), library);
        for (int k = 1; k <= m; ++k)
            text += platform::FormatW(L"\t%s = outputArray[%d];\n", d.OutputName(k - 1).Text(), k);
    }
    d.implementationText.Empty();
    d.implementationText.AssignWide(text.c_str());
    return d.implementationText;
}

}  // namespace dorrel
