// The weight file of a B-spline network: its weights in weight-index order,
// each written "%.15lg " (15 significant digits and a blank, C locale), with
// no header and no line breaks.
#pragma once

#include <cstdio>
#include <string>

namespace bspline {

// Reads numbers separated by any white space into weights[0 ...], at most
// `count`; stops at the end, at a word that is no number or at a word too
// long to be one. The number of weights read.
int ReadWeightNumbers(std::FILE* file, double* weights, int count);
// The same from a regular file; 0 when it cannot be opened.
int ReadWeightFile(const std::string& path, double* weights, int count);
// The file's text for `count` weights.
std::string WeightFileText(const double* weights, int count);

}  // namespace bspline
