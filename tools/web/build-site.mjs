// build-site.mjs: assembles the browser site from the program the browser build linked, the
// resource buckets and the page files in web/. Built files get content-hashed names, so an old
// program never meets a new loader; the service worker's cache is named after the build.
// node tools/web/build-site.mjs --program DIR/vorlen.js --resources resources --web web
//   --packager /usr/share/emscripten/tools/file_packager.py --work DIR --out DIR/site
import {createHash} from 'node:crypto';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const key of ['program', 'resources', 'web', 'packager', 'work', 'out']) {
  if (!args[key]) {
    console.error(`build-site: --${key} is missing`);
    process.exit(2);
  }
}
const buckets = ['sd', 'hd', 'xl', 'xxl', 'xxxl', 'common'];

fs.rmSync(args.out, {recursive: true, force: true});
fs.mkdirSync(args.out, {recursive: true});
fs.mkdirSync(args.work, {recursive: true});

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const written = [];  // every file of the site, for the service worker

// Copies `file` into the site as NAME.HASH.EXT and returns the new name.
function hashed(file, name = path.basename(file)) {
  const bytes = fs.readFileSync(file);
  const ext = path.extname(name);
  const target = `${path.basename(name, ext)}.${hashOf(bytes)}${ext}`;
  fs.writeFileSync(path.join(args.out, target), bytes);
  written.push(target);
  return target;
}

function plain(file, name = path.basename(file), bytes = fs.readFileSync(file)) {
  fs.writeFileSync(path.join(args.out, name), bytes);
  written.push(name);
  return name;
}

// The program: its wasm first, since the JavaScript names it.
const programDir = path.dirname(args.program);
const wasmName = path.basename(args.program, '.js') + '.wasm';
const wasm = hashed(path.join(programDir, wasmName));
const program = hashed(args.program);

// One package per bucket: a data file and the packager's loader, which looks its data file up
// through locateFile (so under the hashed name).
const packages = {};
const files = {[wasmName]: wasm};
for (const bucket of buckets) {
  const data = path.join(args.work, `${bucket}.data`);
  const loader = path.join(args.work, `${bucket}.js`);
  execFileSync('python3', [args.packager, data, '--preload', `${path.join(args.resources, bucket)}@/resources/${bucket}`,
                           `--js-output=${loader}`, '--export-name=VorlenModule', '--no-node'],
               {stdio: ['ignore', 'ignore', 'pipe']});
  const dataName = hashed(data);
  files[`${bucket}.data`] = dataName;
  packages[bucket] = {data: dataName, size: fs.statSync(data).size, loader: hashed(loader)};
}

const css = hashed(path.join(args.web, 'vorlen.css'));
const loader = hashed(path.join(args.web, 'loader.js'));
const icons = {};
for (const size of [192, 512]) icons[size] = hashed(path.join(args.work, `icon-${size}.png`), `icon-${size}.png`);

const manifest = JSON.parse(fs.readFileSync(path.join(args.web, 'manifest.webmanifest'), 'utf8'));
manifest.icons = [192, 512].map((size) => ({src: icons[size], sizes: `${size}x${size}`, type: 'image/png',
                                            purpose: 'any'}));
plain(null, 'manifest.webmanifest', JSON.stringify(manifest, null, 2) + '\n');

// The build's own name: every hashed file name together.
const version = hashOf(Buffer.from(written.slice().sort().join('\n')));
const build = {version, program, wasm, wasmSize: fs.statSync(path.join(programDir, wasmName)).size, files,
               buckets: packages, serviceWorker: 'service-worker.js'};
const page = fs.readFileSync(path.join(args.web, 'index.html'), 'utf8')
  .replaceAll('@CSS@', css).replaceAll('@LOADER@', loader).replaceAll('@ICON_192@', icons[192])
  .replaceAll('@BUILD@', JSON.stringify(build));
if (/@[A-Z_0-9]+@/.test(page)) {
  console.error('build-site: index.html has a placeholder left: ' + page.match(/@[A-Z_0-9]+@/)[0]);
  process.exit(1);
}
plain(null, 'index.html', page);

// What every start needs is cached at install; the bucket packages are cached when the page
// names the ones its device can need, and again by each new version before it takes over.
const precache = ['./', 'index.html', 'manifest.webmanifest', css, loader, program, wasm, icons[192], icons[512],
                  packages.common.data, packages.common.loader];
const worker = fs.readFileSync(path.join(args.web, 'service-worker.js'), 'utf8')
  .replace('@VERSION@', version).replace('@PRECACHE@', JSON.stringify(precache))
  .replace('@BUCKETS@', JSON.stringify(packages));
plain(null, 'service-worker.js', worker);
console.log(`build-site: ${args.out} (build ${version}, ${written.length} files)`);
