// The first load's size as a host with the build's precompressed copies sends it: what the page
// fetches before its first frame (not the music, fetched after it, nor the install's icons), in
// brotli, within 1.5 MB.
//
//   node first_load_size.mjs DIST
import fs from 'node:fs';
import path from 'node:path';

const kBudget = 1500000;
const kFirstLoad = ['index.html', 'pawpath.js', 'pawpath.wasm', 'pawpath.data', 'manifest.webmanifest',
  'icon.svg', 'service-worker.js'];
const dist = process.argv[2];
let total = 0;
for (const name of kFirstLoad) {
  const bytes = fs.statSync(path.join(dist, `${name}.br`)).size;
  console.log(`${name}.br ${bytes}`);
  total += bytes;
}
console.log(`first load, brotli: ${total} bytes (budget ${kBudget})`);
process.exit(total <= kBudget ? 0 : 1);
