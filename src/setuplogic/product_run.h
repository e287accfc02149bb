// One run of a product's setup or uninstaller at a time on the machine: two
// copies of a setup would install into the same folder at once, and an
// uninstaller would remove what a setup is writing.
#pragma once

#include <string>

class System;

// The name that every setup and uninstaller of the product claims: the same
// for names that differ in the case of their letters only.
std::string ProductRunName(const std::string& productName);

// The product's run, claimed for as long as this lives.
class TProductRun {
 public:
  TProductRun(System& system, const std::string& productName);
  ~TProductRun();
  TProductRun(const TProductRun&) = delete;
  TProductRun& operator=(const TProductRun&) = delete;

  // False when another setup or uninstaller of the product was running.
  bool Claimed() const { return claimed_; }

 private:
  System& system_;
  std::string name_;
  bool claimed_;
};
